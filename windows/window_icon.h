#pragma once

#include <QIcon>

namespace pantrino {

// The program's icon, 32 and 16 pixels.
inline QIcon windowIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/pantrino-16.png"));
    icon.addFile(QStringLiteral(":/icons/pantrino-32.png"));
    return icon;
}

} // namespace pantrino
