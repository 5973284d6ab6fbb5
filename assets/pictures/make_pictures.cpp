// Draws every picture the shop window shows and writes them as 24-bit PNGs.
// Usage: make_pictures [directory]   (default: the current directory)

#include "pictures.h"

#include <QDir>
#include <QImage>
#include <cstdio>

namespace pantrino {
namespace {

struct Picture {
    const char* file;
    int width, height;
    Draw draw;
};

const Picture pictures[] = {
    {"th.png", 114, 60, smashedSign},     {"sh.png", 114, 60, dirtMonster},
    {"bh.png", 135, 72, ogreAndGhosts},   {"bp.png", 135, 72, arrowAtGhost},
    {"kahou.png", 90, 41, goldenSword},   {"syoh.png", 114, 60, stockedShelves},
    {"hako.png", 90, 85, suggestionBox},  {"tsp.png", 114, 60, flavourShelves},
    {"sp.png", 114, 60, mopOnFloor},      {"tp.png", 114, 60, paintedSign},
    {"frame.png", 135, 72, pictureFrame}, {"shopfront.png", 167, 60, shopFront},
    {"panel.png", 1, 2, greyPanel},
};

} // namespace
} // namespace pantrino

int main(int argc, char** argv) {
    using namespace pantrino;
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    int failures = 0;
    for (const Picture& picture : pictures) {
        // Paint in 32-bit, which the raster engine handles best, then store as plain 24-bit RGB.
        QImage canvas(picture.width, picture.height, QImage::Format_RGB32);
        canvas.fill(Qt::black);
        {
            QPainter p(&canvas);
            p.setRenderHint(QPainter::Antialiasing);
            picture.draw(p, QSizeF(picture.width, picture.height));
        }
        const QString path = out.filePath(QString::fromLatin1(picture.file));
        if (!canvas.convertToFormat(QImage::Format_RGB888).save(path, "PNG")) {
            std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
