#include "window_icon.h"

namespace pantrino {

QIcon windowIcon() {
    QIcon icon;
    icon.addFile(QStringLiteral(":/icons/pantrino-16.png"), QSize(16, 16));
    icon.addFile(QStringLiteral(":/icons/pantrino-32.png"), QSize(32, 32));
    return icon;
}

} // namespace pantrino
