#pragma once

#include <QPoint>
#include <QWidget>

namespace pantrino {

// Places a window the player must never see beyond the right edge of the screen it would show on, and of
// every screen beside it, whatever their width, at the given height; and again whenever the screens change.
void placeBeyondRightEdge(QWidget& window, int top);

} // namespace pantrino
