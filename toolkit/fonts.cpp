#include "fonts.h"

#include <QStringList>

namespace pantrino {

QFont gameFont(double pointSize) {
    // The first is the font the shop was designed with; the others stand in for it where it is missing.
    QFont font;
    font.setFamilies({QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic"),
                      QStringLiteral("IPAPGothic"), QStringLiteral("Noto Sans CJK JP")});
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace pantrino
