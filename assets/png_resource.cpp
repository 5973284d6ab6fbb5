/*
 * Decodes a named PNG file into an image.
 */
#include "png_resource.h"

#include <QImageReader>

namespace pantrino {

QImage readPng(const QString& file) {
    QImageReader reader(file, "png");
    // A file in another format then yields a null image.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

} // namespace pantrino
