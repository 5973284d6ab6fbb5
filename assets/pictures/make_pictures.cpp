// Draws every picture the windows show and writes them as 24-bit PNGs: each at its own size, and again for
// every rectangle a window shows it in, at one and two device pixels per pixel, so that no window has to
// stretch it. Usage: make_pictures [directory]   (default: the current directory)

#include <cstdio>
#include <vector>

#include <QDir>
#include <QImage>

#include "pictures.h"

namespace pantrino {
namespace {

struct Picture {
    const char* name;
    QSize own;
    Draw draw;
    std::vector<QSize> shown; // the rectangles the windows show it in, in device-independent pixels
};

const QSize eventFrame(129, 89);

const Picture pictures[] = {
    {"th", {114, 60}, smashedSign, {eventFrame}},
    {"sh", {114, 60}, dirtMonster, {eventFrame}},
    {"bh", {135, 72}, ogreAndGhosts, {eventFrame}},
    {"bp", {135, 72}, arrowAtGhost, {eventFrame}},
    {"kahou", {90, 41}, goldenSword, {{177, 57}}},
    {"syoh", {114, 60}, stockedShelves, {eventFrame}},
    {"hako", {90, 85}, suggestionBox, {{97, 89}}},
    {"tsp", {114, 60}, flavourShelves, {eventFrame, {313, 244}}}, // the title's background too
    {"sp", {114, 60}, mopOnFloor, {eventFrame}},
    {"tp", {114, 60}, paintedSign, {eventFrame}},
    {"frame", {135, 72}, pictureFrame, {{169, 121}}},
    {"shopfront", {167, 60}, shopFront, {{491, 89}}},
    {"panel", {1, 2}, greyPanel, {{800, 387}, {638, 278}}},
};

// The picture painted into size device pixels, stretched as a drawing rather than as pixels.
QImage painted(const Picture& picture, QSize size) {
    // Paint in 32-bit, which the raster engine handles best, then store as plain 24-bit RGB.
    QImage canvas(size, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    {
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        p.scale(qreal(size.width()) / picture.own.width(), qreal(size.height()) / picture.own.height());
        picture.draw(p, QSizeF(picture.own));
    }
    return canvas.convertToFormat(QImage::Format_RGB888);
}

bool write(const QImage& image, const QString& path) {
    if (image.save(path, "PNG")) return true;
    std::fprintf(stderr, "make_pictures: cannot write %s\n", qPrintable(path));
    return false;
}

} // namespace
} // namespace pantrino

int main(int argc, char** argv) {
    using namespace pantrino;
    const QDir out(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("."));
    if (!out.mkpath(QStringLiteral("shown"))) {
        std::fprintf(stderr, "make_pictures: cannot make %s/shown\n", qPrintable(out.path()));
        return 1;
    }
    int failures = 0;
    for (const Picture& picture : pictures) {
        const QString name = QString::fromLatin1(picture.name);
        if (!write(painted(picture, picture.own), out.filePath(name + QStringLiteral(".png")))) ++failures;
        for (QSize shown : picture.shown) {
            const QString base =
                QStringLiteral("shown/%1-%2x%3").arg(name).arg(shown.width()).arg(shown.height());
            if (!write(painted(picture, shown), out.filePath(base + QStringLiteral(".png")))) ++failures;
            if (!write(painted(picture, shown * 2), out.filePath(base + QStringLiteral("@2x.png"))))
                ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
