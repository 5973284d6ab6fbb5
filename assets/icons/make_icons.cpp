// Draws the window icon at every size the game and the desktop use.
// Usage: make_icons [directory]   (default: the current directory)

#include <cstdio>

#include <QDir>

#include "shop_icon.h"

namespace pantrino {
namespace {

struct IconSize {
    int pixels;
    QImage (*draw)(int);
};

// The two small sizes are hand-placed pixels in 16 colours; the rest are painted.
const IconSize sizes[] = {
    {16, pixelShop},   {32, pixelShop},    {48, paintedShop},
    {64, paintedShop}, {128, paintedShop}, {256, paintedShop},
};

} // namespace
} // namespace pantrino

int main(int argc, char** argv) {
    using namespace pantrino;
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    int failures = 0;
    for (const IconSize& size : sizes) {
        const QString path = out.filePath(QStringLiteral("pantrino-%1.png").arg(size.pixels));
        if (!size.draw(size.pixels).save(path, "PNG")) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
