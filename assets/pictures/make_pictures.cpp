// Draws every picture the shop window shows and writes them as 24-bit PNGs.
// Usage: make_pictures [directory]   (default: the current directory)

#include "pictures.h"

#include <QDir>
#include <QImage>
#include <cstdio>

namespace {

struct Picture {
    const char* file;
    int width, height;
    pictures::Draw draw;
};

const Picture kPictures[] = {
    {"th.png", 114, 60, pictures::smashedSign},     {"sh.png", 114, 60, pictures::dirtMonster},
    {"bh.png", 135, 72, pictures::ogreAndGhosts},   {"bp.png", 135, 72, pictures::arrowAtGhost},
    {"kahou.png", 90, 41, pictures::goldenSword},   {"syoh.png", 114, 60, pictures::stockedShelves},
    {"hako.png", 90, 85, pictures::suggestionBox},  {"tsp.png", 114, 60, pictures::flavourShelves},
    {"sp.png", 114, 60, pictures::mopOnFloor},      {"tp.png", 114, 60, pictures::paintedSign},
    {"frame.png", 135, 72, pictures::pictureFrame}, {"shopfront.png", 167, 60, pictures::shopFront},
    {"panel.png", 1, 2, pictures::greyPanel},
};

} // namespace

int main(int argc, char** argv) {
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    int failures = 0;
    for (const Picture& picture : kPictures) {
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
