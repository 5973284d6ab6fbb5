#pragma once

#include <QImage>

// The window icon: a little shop front with a striped awning under a golden signboard.
namespace pantrino {

// Hand-placed pixels in at most 16 colours, for the 16 and 32 pixel sizes.
QImage pixelShop(int size);

// The same shop painted smoothly in full colour, for the desktop's larger sizes.
QImage paintedShop(int size);

} // namespace pantrino
