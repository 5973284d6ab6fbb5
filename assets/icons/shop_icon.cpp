/*
 * Draws the shop-front icon in two ways: the small sizes are copied letter by letter from
 * character maps, other sizes are painted with QPainter shapes. A map letter is looked up in the
 * palette, and its position there becomes a pixel of an indexed image. The painted version layers
 * its shapes from back to front, so the order of its calls decides what covers what. Its helpers
 * share one painter and change that painter's pen and brush as they go.
 */
#include "shop_icon.h"

#include <cstring>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include "assets/pictures/kana.h"

namespace pantrino {
namespace {

// An entry's position in the palette is the pixel value stored in the image. The colour table and
// the lookup both follow that order, so entries can move without any change to the maps.
struct Ink {
    char key;
    QRgb colour;
};

// One palette for both pixel sizes; '.' is see-through.
const Ink palette[] = {
    {'.', qRgba(0, 0, 0, 0)},      {'k', qRgb(0x1c, 0x10, 0x0c)}, {'r', qRgb(0x80, 0x00, 0x00)},
    {'d', qRgb(0x50, 0x00, 0x00)}, {'R', qRgb(0xe0, 0x28, 0x28)}, {'w', qRgb(0xff, 0xff, 0xff)},
    {'y', qRgb(0xf8, 0xc8, 0x28)}, {'o', qRgb(0xb8, 0x80, 0x10)}, {'b', qRgb(0x5a, 0x2a, 0x0e)},
    {'B', qRgb(0x9a, 0x5b, 0x2a)}, {'c', qRgb(0x78, 0xc8, 0xf0)}, {'C', qRgb(0xd8, 0xf4, 0xff)},
};

// clang-format off
const char* const shop16[] = {
    "..kkkkkkkkkkkk..",
    "..kyyyyyyyyyyk..",
    "..kyrrryyrrryk..",
    "..kyyyyyyyyyyk..",
    "..kooooooooook..",
    "kkkkkkkkkkkkkkkk",
    "kRRwwRRwwRRwwRRk",
    "kRRwwRRwwRRwwRRk",
    ".RkwkRkwkRkwkRk.",
    ".kddddddddddddk.",
    ".krkkkkkrkkkkrk.",
    ".krkCcckrkBbkrk.",
    ".krkcyRkrkbykrk.",
    ".krkkkkkrkbbkrk.",
    ".kkkkkkkkkkkkkk.",
    "................",
};

// The signboard carries the first two letters of the shop's name, パン.
const char* const shop32[] = {
    "................................",
    ".....kkkkkkkkkkkkkkkkkkkkkk.....",
    ".....kyyyyyyyyyyyyyyyyyyyyk.....",
    ".....kyyyyyyyyryyryyyyyyyyk.....",
    ".....kyyyyryryyyyyryyyryyyk.....",
    ".....kyyyyryyryyyyyyyryyyyk.....",
    ".....kyyyryyyryyyyyyryyyyyk.....",
    ".....kyyryyyyyryyrrryyyyyyk.....",
    ".....kooooooooooooooooooook.....",
    ".....kkkkkkkkkkkkkkkkkkkkkk.....",
    "kkkkkkkkkkkkkkkkkkkkkkkkkkkkkkkk",
    "kRRRwwwRRRwwwRRRwwwRRRwwwRRRwwwk",
    "kRRRwwwRRRwwwRRRwwwRRRwwwRRRwwwk",
    "kRRRwwwRRRwwwRRRwwwRRRwwwRRRwwwk",
    "kRRRwwwRRRwwwRRRwwwRRRwwwRRRwwwk",
    "kRRRwwwRRRwwwRRRwwwRRRwwwRRRwwwk",
    ".kRkkwkkRkkwkkRkkwkkRkkwkkRkkwk.",
    "..kddddddddddddddddddddddddddk..",
    "..krrrrrrrrrrrrrrrrrrrrrrrrrrk..",
    "..krrkkkkkkkkkkkrrrkkkkkkkkrrk..",
    "..krrkCCcckCCcckrrrkbbbbbbkrrk..",
    "..krrkcCcckcCcckrrrkbBBBBbkrrk..",
    "..krrkcccckcccckrrrkbBBBBbkrrk..",
    "..krrkkkkkkkkkkkrrrkbBBBBbkrrk..",
    "..krrkcccckccRckrrrkbBBBBbkrrk..",
    "..krrkyyyckcRRRkrrrkbbbbbykrrk..",
    "..krrkyyyckcRRRkrrrkbBBBBbkrrk..",
    "..krrkkkkkkkkkkkrrrkbBBBBbkrrk..",
    "..krrrrrrrrrrrrrrrrkbBBBBbkrrk..",
    "..krrrrrrrrrrrrrrrrkbbbbbbkrrk..",
    "..kkkkkkkkkkkkkkkkkkkkkkkkkkkk..",
    "................................",
};
// clang-format on

int paletteIndex(char key) {
    for (std::size_t i = 0; i < std::size(palette); ++i)
        if (palette[i].key == key) return int(i);
    throw std::runtime_error(std::string("icon map uses an unknown colour: ") + key);
}

// The caller must pass at least size rows; each row's length is checked before its letters are
// read. The letter 'r' is the palette's third entry, so it is stored as index 2 and shows dark
// red.
QImage fromMap(const char* const* rows, int size) {
    QImage image(size, size, QImage::Format_Indexed8);
    QList<QRgb> table;
    for (const Ink& ink : palette)
        table.append(ink.colour);
    // The table has to be in place before the loop, because setPixel on an indexed image rejects
    // an index beyond it.
    image.setColorTable(table);
    for (int y = 0; y < size; ++y) {
        if (int(std::strlen(rows[y])) != size)
            throw std::runtime_error("icon map row " + std::to_string(y) + " has the wrong length");
        for (int x = 0; x < size; ++x)
            image.setPixel(x, y, uint(paletteIndex(rows[y][x])));
    }
    return image;
}

const QColor outline(0x1c, 0x10, 0x0c);

// The width is in the painter's units, so under paintedShop's scaling 0.7 becomes 1.05 pixels at
// size 48 and 5.6 at 256. The pen and brush stay set on p afterwards.
void outlined(QPainter& p, const QPainterPath& path, const QBrush& fill, qreal width = 0.7) {
    p.setPen(QPen(outline, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(path);
}

QPainterPath rect(qreal x, qreal y, qreal w, qreal h, qreal round = 0) {
    QPainterPath path;
    path.addRoundedRect(QRectF(x, y, w, h), round, round);
    return path;
}

// The limits are painter coordinates, not fractions of a shape, so callers repeat the shape's own
// edges: the shop window runs from 19 to 19 + 9 = 28.
QLinearGradient downwards(qreal top, qreal bottom, const QColor& from, const QColor& to) {
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, from);
    g.setColorAt(1, to);
    return g;
}

} // namespace

QImage pixelShop(int size) {
    if (size == 16) return fromMap(shop16, 16);
    if (size == 32) return fromMap(shop32, 32);
    throw std::runtime_error("no pixel map for size " + std::to_string(size));
}

QImage paintedShop(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage starts with undefined pixels, and the corners around the shop are never
    // painted.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // Drawn on the same 32-unit grid as the pixel map, so every size shows the same shop.
    p.scale(size / 32.0, size / 32.0);

    // The shop wall, with faint planks.
    outlined(p, rect(2.5, 15, 27, 15.5), QColor(0x80, 0x00, 0x00), 0.9);
    p.setPen(QPen(QColor(0x66, 0x00, 0x00), 0.35));
    for (qreal x = 5.5; x < 29; x += 3)
        p.drawLine(QPointF(x, 17), QPointF(x, 30));
    // Shade under the awning, inset by half the wall's 0.9 pen (2.5 + 0.45 = 2.95) to keep off its
    // outline.
    p.fillRect(QRectF(2.95, 16, 26.1, 2), QColor(0x40, 0x00, 0x00, 200));

    // Shop window with goods on display.
    outlined(p, rect(5, 19, 11, 9, 0.4),
             downwards(19, 28, QColor(0xd8, 0xf4, 0xff), QColor(0x60, 0xb0, 0xe0)));
    outlined(p, rect(6, 25, 3.5, 2.6, 0.2), QColor(0xf8, 0xc8, 0x28), 0.4);
    outlined(p, rect(11.8, 24, 3.4, 3.6, 0.2), QColor(0xe0, 0x28, 0x28), 0.4);
    outlined(p, rect(9.4, 26, 2.4, 1.6, 0.2), QColor(0x40, 0xb0, 0x50), 0.4);
    // The bars come after the goods so that they pass in front of them.
    p.setPen(QPen(outline, 0.7));
    p.drawLine(QPointF(10.5, 19), QPointF(10.5, 28));
    p.drawLine(QPointF(5, 23.5), QPointF(16, 23.5));
    p.setPen(QPen(QColor(255, 255, 255, 200), 0.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6.2, 21.8), QPointF(8, 20.2));
    p.drawLine(QPointF(11.7, 21.8), QPointF(13.5, 20.2));

    // The door, with its panels and a brass knob.
    outlined(p, rect(19.5, 19, 7, 11.5, 0.3),
             downwards(19, 30.5, QColor(0x7a, 0x3e, 0x18), QColor(0x4a, 0x22, 0x0a)));
    outlined(p, rect(20.8, 20.4, 4.4, 3.8, 0.3), QColor(0x9a, 0x5b, 0x2a), 0.4);
    outlined(p, rect(20.8, 25.4, 4.4, 3.8, 0.3), QColor(0x9a, 0x5b, 0x2a), 0.4);
    outlined(p, rect(24.6, 24.3, 1.2, 1.2, 0.6), QColor(0xf8, 0xd0, 0x40), 0.3);

    // Striped awning with a scalloped edge.
    QPainterPath awning;
    awning.moveTo(0.5, 11);
    awning.lineTo(31.5, 11);
    awning.lineTo(31.5, 15.5);
    // The path has just come down the right side, so the scallops are added from right to left.
    // The negative sweep takes each arc from its right end through the bottom to its left; ten of
    // 3.1 units fill 0.5 to 31.5.
    for (int i = 9; i >= 0; --i)
        awning.arcTo(QRectF(0.5 + i * 3.1, 14, 3.1, 3.2), 0, -180);
    awning.closeSubpath();
    p.save();
    p.setClipPath(awning);
    for (int i = 0; i < 10; ++i)
        p.fillRect(QRectF(0.5 + i * 3.1, 10, 3.1, 8),
                   i % 2 ? QColor(0xff, 0xff, 0xff) : QColor(0xe0, 0x28, 0x28));
    p.fillRect(QRectF(0, 11, 32, 1.2), QColor(255, 255, 255, 70));
    p.restore();
    // The restore lifts the clip, which would cut the outline to half its width, but also brings
    // back the door knob's brush; left set, that would paint over the stripes.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(outline, 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(awning);
    outlined(p, rect(0.3, 9.8, 31.4, 1.4, 0.4), QColor(0x3a, 0x16, 0x06), 0.5);

    // The golden signboard above, lettered パン.
    outlined(p, rect(5, 1, 22, 8.6, 1.0),
             downwards(1, 9.6, QColor(0xff, 0xe8, 0x70), QColor(0xd8, 0x98, 0x10)), 0.9);
    p.setPen(QPen(QColor(0x90, 0x10, 0x10), 1.3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    writeKana(p, U"パン", QRectF(9.5, 2.4, 13, 6.2));
    p.end();
    return image;
}

} // namespace pantrino
