#pragma once

#include <QIcon>

namespace pantrino {

// The shop icon at both embedded sizes, for QApplication::setWindowIcon.
QIcon windowIcon();

} // namespace pantrino
