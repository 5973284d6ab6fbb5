#pragma once

#include <QPoint>
#include <QWidget>

#include "layout.h"
#include "layout_builder.h"

namespace pantrino {

// Shows a window's controls at a zoom: every place and size of the layout table, every font, the pictures
// and the focus ring scaled alike, the layout's corner at origin in the window. At 100 % and the window's
// corner it is the layout as buildLayout made it. Curtained, what lies beyond the zoomed client area (the
// panels that reach past it, the title's 裏技) is covered in the window's colour, as the window's own edge
// covers it otherwise.
void showZoomed(QWidget& window, const WindowLayout& layout, const WindowControls& controls, int percent,
                QPoint origin, bool curtained);

} // namespace pantrino
