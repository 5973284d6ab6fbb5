/*
 * Builds the window icon from two PNG resources, giving Qt a separate drawing for each small size.
 */
#include "window_icon.h"

#include <QPixmap>

#include "assets/png_resource.h"

namespace pantrino {

QIcon windowIcon() {
    QIcon icon;
    for (const QString& file :
         {QStringLiteral(":/icons/pantrino-16.png"), QStringLiteral(":/icons/pantrino-32.png")})
        icon.addPixmap(QPixmap::fromImage(readPng(file)));
    return icon;
}

} // namespace pantrino
