#include <cmath>

#include "paint_kit.h"
#include "pictures.h"

namespace pantrino {
namespace {

const QColor gold(0xf8, 0xc8, 0x28), goldLight(0xff, 0xf0, 0xa0), goldDark(0xa8, 0x70, 0x08);

// Fills a shelf row left to right with boxes of the given widths and heights, cycling the colours.
void fillRow(QPainter& p, const QRectF& row, const std::vector<QSizeF>& sizes,
             const std::vector<QColor>& colours, std::size_t firstColour) {
    qreal x = row.left();
    for (std::size_t i = 0; i < sizes.size() && x < row.right(); ++i) {
        const qreal width = std::min(sizes[i].width(), row.right() - x);
        const qreal height = std::min(sizes[i].height(), row.height());
        goodsBox(p, QRectF(x, row.bottom() - height, width, height),
                 colours[(firstColour + i) % colours.size()]);
        x += width;
    }
}

// A flavour drawn on a box's white label.
enum class Flavour { strawberry, lemon, grape, melon, chocolate, orange };

void flavourMark(QPainter& p, Flavour f, const QPointF& c) {
    p.setPen(QPen(ink, 0.8));
    switch (f) {
    case Flavour::strawberry:
        p.setBrush(QColor(0xe8, 0x20, 0x30));
        p.drawPolygon(QPolygonF({c + QPointF(-3.5, -2), c + QPointF(3.5, -2), c + QPointF(0, 4)}));
        p.setBrush(QColor(0x30, 0xa0, 0x30));
        p.drawRect(QRectF(c + QPointF(-2.5, -3.5), QSizeF(5, 1.6)));
        break;
    case Flavour::lemon:
        p.setBrush(QColor(0xff, 0xe0, 0x20));
        p.drawEllipse(c, 4, 2.8);
        break;
    case Flavour::grape:
        p.setBrush(QColor(0x78, 0x30, 0xb0));
        for (QPointF d : {QPointF(-2, -2), QPointF(2, -2), QPointF(0, 0.5), QPointF(-2, 0.8), QPointF(2, 0.8),
                          QPointF(0, 3)})
            p.drawEllipse(c + d, 1.5, 1.5);
        break;
    case Flavour::melon:
        p.setBrush(QColor(0x90, 0xe0, 0x70));
        p.drawEllipse(c, 3.5, 3.5);
        p.drawLine(c + QPointF(-2.5, -1), c + QPointF(2.5, 1));
        break;
    case Flavour::chocolate:
        p.setBrush(QColor(0x5a, 0x30, 0x14));
        p.drawRect(QRectF(c - QPointF(4, 2.8), QSizeF(8, 5.6)));
        p.setPen(QPen(QColor(0x90, 0x5c, 0x34), 0.8));
        p.drawLine(c + QPointF(0, -2.6), c + QPointF(0, 2.6));
        p.drawLine(c + QPointF(-3.8, 0), c + QPointF(3.8, 0));
        break;
    case Flavour::orange:
        p.setBrush(QColor(0xff, 0x8c, 0x10));
        p.drawEllipse(c, 3.4, 3.4);
        p.setBrush(QColor(0x30, 0xa0, 0x30));
        p.drawEllipse(c + QPointF(1.8, -3.4), 1.6, 0.9);
        break;
    }
}

struct FlavourBox {
    QColor colour;
    Flavour flavour;
};

} // namespace

void goldenSword(QPainter& p, const QSizeF& size) {
    const qreal w = size.width(), h = size.height();
    p.fillRect(QRectF(0, 0, w, h), wall);
    const qreal y = h / 2;

    // Blade, pointing right.
    QPainterPath blade = polygonPath({{26, y - 5}, {76, y - 5}, {87, y}, {76, y + 5}, {26, y + 5}});
    outlined(p, blade, gold, ink, 1.4);
    p.setPen(Qt::NoPen);
    p.setBrush(goldLight);
    p.drawPolygon(
        QPolygonF({QPointF(27, y - 4), QPointF(76, y - 4), QPointF(84, y - 0.5), QPointF(27, y - 1.5)}));
    p.setBrush(goldDark);
    p.drawPolygon(QPolygonF({QPointF(27, y + 2), QPointF(76, y + 2), QPointF(84, y + 0.5), QPointF(76, y + 4),
                             QPointF(27, y + 4)}));

    // Grip wound with dark cord, crossguard and pommel.
    QPainterPath grip;
    grip.addRect(QRectF(8, y - 3.5, 15, 7));
    outlined(p, grip, QColor(0x5a, 0x24, 0x10), ink, 1.2);
    p.setPen(QPen(gold, 1.2));
    for (qreal x = 10; x < 23; x += 3)
        p.drawLine(QPointF(x, y - 3), QPointF(x + 2, y + 3));
    QPainterPath guard;
    guard.addRoundedRect(QRectF(22, y - 11, 5, 22), 2, 2);
    outlined(p, guard, gold, ink, 1.4);
    QPainterPath pommel;
    pommel.addEllipse(QPointF(6, y), 4.5, 4.5);
    outlined(p, pommel, gold, ink, 1.4);
    // A blue jewel in the guard; red would vanish against the wall.
    QPainterPath jewel;
    jewel.addEllipse(QPointF(24.5, y), 2.2, 2.2);
    outlined(p, jewel, QColor(0x30, 0x80, 0xff), ink, 0.8);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(5, y - 1.6), 1.4, 1.2);

    // The olive brackets the window sets over the blade end in grey hooks that curl up under it; the hooks
    // sit where the brackets stand, 68.5 and 140.5 of the 177 shown pixels across, and peek out below their
    // lower ends, 49 of the 57 shown pixels down.
    const qreal hooks[] = {68.5 * w / 177, 140.5 * w / 177};
    const qreal bracketEnd = 49.0 * h / 57;
    for (qreal x : hooks) {
        QPainterPath hook;
        hook.moveTo(x - 1.6, bracketEnd - 3);
        hook.lineTo(x - 1.6, bracketEnd + 0.6);
        hook.quadTo(x - 1.6, bracketEnd + 2.6, x + 0.6, bracketEnd + 2.6);
        hook.quadTo(x + 2.8, bracketEnd + 2.6, x + 2.8, bracketEnd + 0.2);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(ink, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(hook);
        p.setPen(QPen(QColor(0x9a, 0x9a, 0xa8), 1.2, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(hook);
    }
}

void stockedShelves(QPainter& p, const QSizeF& size) {
    const qreal w = size.width(), h = size.height();
    p.fillRect(QRectF(0, 0, w, h), wall);
    const std::vector<QRectF> rows = shelfUnit(p, QRectF(6, 3, w - 12, h - 5), 3);
    const std::vector<QColor> colours = {QColor(0x38, 0xb0, 0x48), QColor(0xf4, 0x8c, 0x1c),
                                         QColor(0x90, 0x8c, 0x2c)};
    const std::vector<std::vector<QSizeF>> stock = {
        {{14, 13}, {12, 10}, {16, 13}, {11, 12}, {15, 9}, {13, 13}, {14, 11}, {12, 13}},
        {{12, 12}, {16, 9}, {13, 13}, {15, 11}, {11, 13}, {14, 10}, {16, 12}, {10, 13}},
        {{15, 11}, {13, 13}, {11, 10}, {16, 13}, {12, 12}, {14, 9}, {13, 13}, {12, 11}},
    };
    for (std::size_t i = 0; i < rows.size(); ++i)
        fillRow(p, rows[i], stock[i], colours, i);
}

void suggestionBox(QPainter& p, const QSizeF& size) {
    const qreal w = size.width(), h = size.height();
    p.fillRect(QRectF(0, 0, w, h), wall);
    // The box stands in front of the shop front, whose top crosses it: shown at 8, 128 and 97 x 89 pixels,
    // the box covers the shop front (0, 176, 491 x 89) below its 48th row, so that part is the shop front's
    // own painting.
    const QSizeF shown(97, 89);
    const QRectF front(-8, 48, 491, 89);
    p.save();
    p.scale(w / shown.width(), h / shown.height());
    p.setClipRect(QRectF(QPointF(0, 0), shown));
    p.translate(front.topLeft());
    p.scale(front.width() / 167, front.height() / 60);
    shopFront(p, QSizeF(167, 60));
    p.restore();
    const QColor olive(0x9c, 0x94, 0x38);

    // Seen a little from above and to the right: front, side and top faces.
    const QPointF a(12, 30), b(62, 30), c(62, 78), d(12, 78);
    const QPointF back(14, -12);
    outlined(p, polygonPath({a, b, c, d}), olive, ink, 1.6);
    outlined(p, polygonPath({b, b + back, c + back, c}), olive.darker(135), ink, 1.6);
    outlined(p, polygonPath({a, a + back, b + back, b}), olive.lighter(125), ink, 1.6);
    // The slot for coins and notes, on the lid.
    QPainterPath slot = polygonPath({{30, 25}, {52, 25}, {55, 22}, {33, 22}});
    outlined(p, slot, QColor(0x10, 0x08, 0x04), ink, 1.0);
    // Packing tape down the front.
    p.fillRect(QRectF(a.x() + 1, 30.8, 49, 3), olive.lighter(112));

    // The paper notice, taped on slightly crooked.
    p.save();
    p.translate(37, 55);
    p.rotate(-4);
    const QRectF paper(-17, -15, 34, 30);
    p.setPen(QPen(QColor(0x70, 0x68, 0x58), 0.8));
    p.setBrush(QColor(0xfc, 0xfa, 0xf0));
    p.drawRect(paper);
    p.setPen(QPen(QColor(0xd0, 0x20, 0x20), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-10, -9), QPointF(10, -9));
    p.setPen(QPen(QColor(0x40, 0x40, 0x48), 1.3, Qt::SolidLine, Qt::RoundCap));
    for (qreal y : {-3.0, 2.0, 7.0})
        p.drawLine(QPointF(-12, y), QPointF(y > 5 ? 4 : 12, y));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe8, 0xdc, 0xa8, 220));
    p.drawRect(QRectF(-20, -17, 8, 4));
    p.drawRect(QRectF(12, -17, 8, 4));
    p.restore();
}

void flavourShelves(QPainter& p, const QSizeF& size) {
    const qreal w = size.width(), h = size.height();
    p.fillRect(QRectF(0, 0, w, h), wall);
    // This is the title's background as well: the game's name stands on the dark cornice at the top, the
    // difficulty caption on the pale counter at the bottom left, and both stay readable there.
    const qreal corniceBottom = 14, counterTop = h - 13;
    const std::vector<QRectF> rows =
        shelfUnit(p, QRectF(6, corniceBottom - 1, w - 12, counterTop - corniceBottom + 1), 2);

    // The cornice: dark wood with a faint grain, no lighter than the wall.
    const QColor cornice(0x3a, 0x18, 0x08);
    p.fillRect(QRectF(3, 0, w - 6, corniceBottom), ink);
    p.fillRect(QRectF(4, 0, w - 8, corniceBottom - 1), cornice);
    for (qreal y : {3.5, 7.0, 10.5})
        p.fillRect(QRectF(4, y, w - 8, 0.6), cornice.darker(130));
    p.fillRect(QRectF(4, corniceBottom - 2, w - 8, 1), QColor(0x5a, 0x2a, 0x10));

    // The counter the unit stands on: pale planks along it, the seam low enough to leave the caption clear.
    const QColor counter(0xdc, 0xc0, 0x8c);
    p.fillRect(QRectF(0, counterTop, w, h - counterTop), counter);
    p.fillRect(QRectF(0, counterTop, w, 1), ink);
    p.fillRect(QRectF(0, counterTop + 1, w, 1), counter.lighter(112));
    p.fillRect(QRectF(0, h - 3.5, w, 0.8), counter.darker(118));

    const FlavourBox boxes[] = {
        {QColor(0xf4, 0x8c, 0xb4), Flavour::strawberry}, {QColor(0xf4, 0xe0, 0x40), Flavour::lemon},
        {QColor(0xa8, 0x70, 0xe0), Flavour::grape},      {QColor(0x58, 0xc0, 0x58), Flavour::melon},
        {QColor(0xa0, 0x68, 0x38), Flavour::chocolate},  {QColor(0xff, 0xa0, 0x30), Flavour::orange},
    };
    for (std::size_t i = 0; i < 6; ++i) {
        const QRectF& row = rows[i / 3];
        const qreal slot = row.width() / 3;
        const QRectF box(row.left() + slot * (i % 3) + 2, row.top() + 1, slot - 4, row.height() - 1);
        goodsBox(p, box, boxes[i].colour);
        const QPointF centre(box.center().x() - 1, box.center().y() + 1);
        p.save();
        p.translate(centre);
        p.scale(0.72, 0.72);
        p.setPen(QPen(ink, 0.8));
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(-8, -5.5, 16, 11), 1.5, 1.5);
        flavourMark(p, boxes[i].flavour, QPointF(0, 0));
        p.restore();
    }
}

void mopOnFloor(QPainter& p, const QSizeF& size) {
    const qreal w = size.width(), h = size.height();
    p.fillRect(QRectF(0, 0, w, h), wall);
    const qreal floorTop = h - 22;
    planks(p, QRectF(0, floorTop, w, 22), Qt::Horizontal, 5.5, QColor(0xb0, 0x78, 0x40));
    // Skirting board where the wall meets the floor.
    p.fillRect(QRectF(0, floorTop - 3, w, 3), QColor(0x40, 0x18, 0x08));

    // A wet, shiny patch where it has been mopping.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc8, 0xe4, 0xf0, 150));
    p.drawEllipse(QRectF(18, floorTop + 8, 58, 11));
    p.setBrush(QColor(0xff, 0xff, 0xff, 200));
    p.drawEllipse(QRectF(28, floorTop + 11, 10, 2));

    // A bucket waiting at the side.
    QPainterPath bucket =
        polygonPath({{8, floorTop - 6}, {28, floorTop - 6}, {26, floorTop + 12}, {10, floorTop + 12}});
    outlined(p, bucket, QColor(0x3c, 0x78, 0xd8), ink, 1.2);
    p.fillRect(QRectF(9, floorTop - 6, 18, 2), QColor(0x90, 0xc0, 0xff));
    p.setPen(QPen(QColor(0xd0, 0xd0, 0xd8), 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(11, floorTop - 14, 14, 14), 20 * 16, 140 * 16);

    // Handle leaning from the top right down to the mop head.
    const QPointF grip(94, 2), foot(60, floorTop + 8);
    p.setPen(QPen(ink, 4.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(grip, foot);
    p.setPen(QPen(QColor(0xe8, 0xb8, 0x70), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(grip, foot);

    // A bundle of wavy cotton strands spread over the floor.
    const int strands = 13;
    std::vector<QPainterPath> paths;
    for (int i = 0; i < strands; ++i) {
        const qreal t = (i - (strands - 1) / 2.0) / ((strands - 1) / 2.0); // -1 .. 1
        const QPointF end(foot.x() + t * 17, floorTop + 19 - std::abs(t) * 4);
        QPainterPath strand;
        strand.moveTo(foot);
        strand.cubicTo(foot + QPointF(t * 4 - 2, 4), end + QPointF(3, -4), end);
        paths.push_back(strand);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 4, Qt::SolidLine, Qt::RoundCap));
    for (const QPainterPath& strand : paths)
        p.drawPath(strand);
    const QColor cotton(0xf4, 0xf2, 0xe8);
    for (int i = 0; i < strands; ++i) {
        p.setPen(QPen(i % 2 ? cotton : cotton.darker(118), 2.4, Qt::SolidLine, Qt::RoundCap));
        p.drawPath(paths[i]);
    }
    QPainterPath clamp;
    clamp.addRoundedRect(QRectF(foot.x() - 5, foot.y() - 2.5, 10, 5), 1.5, 1.5);
    outlined(p, clamp, QColor(0x3c, 0x6c, 0xd8), ink, 1.0);
}

} // namespace pantrino
