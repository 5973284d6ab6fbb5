#pragma once

#include <QFont>

namespace pantrino {

// The Japanese font of the windows and boxes at the given point size.
QFont gameFont(double pointSize);

} // namespace pantrino
