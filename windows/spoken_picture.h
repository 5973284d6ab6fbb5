#pragma once

#include <QString>
#include <QWidget>

namespace pantrino {

// Tells a screen reader that the widget is a picture and what it shows; a picture the keyboard can press, the
// reader can press too. Called as the widget is made: an accessible interface once made is kept.
void speakAsPicture(QWidget& picture, const QString& shows);

} // namespace pantrino
