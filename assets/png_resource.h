#pragma once

#include <QImage>
#include <QString>

namespace pantrino {

// One of our own PNG drawings, read by Qt's built-in PNG reader; null when there is none. Given no format,
// or a format with detection left on, Qt first loads every image plugin it has (GIF, ICO, JPEG and their
// libraries) to ask each whether it reads the file, on the way to the first window.
QImage readPng(const QString& file);

} // namespace pantrino
