#pragma once

#include <functional>
#include <map>
#include <string>

#include <QWidget>

#include "layout.h"

namespace pantrino {

// The controls of one window by name.
using ControlMap = std::map<std::string, QWidget*, std::less<>>;

// Makes the window's controls from its layout: places, stacking, visibility, captions, fonts, tab order.
// onClick is called with the name of a clicked button or picture.
ControlMap buildLayout(QWidget& window, const WindowLayout& layout,
                       std::function<void(std::string_view)> onClick);

} // namespace pantrino
