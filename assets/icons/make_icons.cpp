// Draws the window icon at every size the game and the desktop use.
// Usage: make_icons [directory]   (default: the current directory)

#include "shop_icon.h"

#include <QDir>
#include <cstdio>

namespace {

struct IconSize {
    int pixels;
    QImage (*draw)(int);
};

// The two small sizes are hand-placed pixels in 16 colours; the rest are painted.
const IconSize kSizes[] = {
    {16, icons::pixelShop},   {32, icons::pixelShop},    {48, icons::paintedShop},
    {64, icons::paintedShop}, {128, icons::paintedShop}, {256, icons::paintedShop},
};

} // namespace

int main(int argc, char** argv) {
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    int failures = 0;
    for (const IconSize& size : kSizes) {
        const QString path = out.filePath(QStringLiteral("pantrino-%1.png").arg(size.pixels));
        if (!size.draw(size.pixels).save(path, "PNG")) {
            std::fprintf(stderr, "make_icons: cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
