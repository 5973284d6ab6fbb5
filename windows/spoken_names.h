#pragma once

#include <QWidget>

namespace pantrino {

// Gives each picture and shape of the title (f0) or the shop (F1) the name a screen reader says for it: what
// it shows, in Japanese. Buttons and labels say their own texts.
void nameThePictures(QWidget& window);

} // namespace pantrino
