#include "kana.h"
#include "paint_kit.h"
#include "pictures.h"

namespace pantrino {
namespace {

const std::u32string_view shopName = U"パントリーノ";

// The sign before it was smashed: red and green halves, brown letters.
void intactSign(QPainter& p, const QRectF& board) {
    const QColor red(0xe0, 0x2c, 0x2c), green(0x2c, 0xb0, 0x48);
    p.setPen(Qt::NoPen);
    p.fillRect(board, red);
    const qreal split = board.left() + board.width() * 0.52;
    p.setBrush(green);
    p.drawPolygon(QPolygonF({QPointF(split - 6, board.top()), board.topRight(), board.bottomRight(),
                             QPointF(split + 6, board.bottom())}));
    p.setPen(QPen(QColor(0x5a, 0x2a, 0x0e), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    writeKana(p, shopName, board.adjusted(3, 5, -3, -5));
}

// Where the board split: points along the top, the middle crack and the bottom (unit coordinates).
const qreal topCuts[] = {0.0, 0.24, 0.47, 0.73, 1.0};
const qreal midCuts[] = {0.0, 0.29, 0.52, 0.70, 1.0};
const qreal midDepth[] = {0.55, 0.40, 0.62, 0.46, 0.58};
const qreal bottomCuts[] = {0.0, 0.20, 0.55, 0.80, 1.0};
// How far each shard turned as it flew, in degrees: top row left to right, then the bottom row.
const qreal spin[] = {-14, 9, -6, 16, 11, -8, 13, -17};

} // namespace

void smashedSign(QPainter& p, const QSizeF& size) {
    const QRectF all(QPointF(0, 0), size);
    p.fillRect(all, QColor(0xec, 0xe2, 0xc8));
    Dice dice(7);
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 60; ++i) {
        p.setBrush(QColor(0xc8, 0xb8, 0x98));
        p.drawEllipse(QPointF(dice.between(0, size.width()), dice.between(0, size.height())), 0.7, 0.7);
    }

    const QRectF board(0, 0, 84, 34);
    const QPointF middle(size.width() / 2, size.height() / 2);
    auto at = [&](qreal u, qreal v) { return QPointF(board.width() * u, board.height() * v); };

    int n = 0;
    for (int row = 0; row < 2; ++row) {
        for (int i = 0; i < 4; ++i, ++n) {
            std::vector<QPointF> corners;
            if (row == 0)
                corners = {at(topCuts[i], 0), at(topCuts[i + 1], 0), at(midCuts[i + 1], midDepth[i + 1]),
                           at(midCuts[i], midDepth[i])};
            else
                corners = {at(midCuts[i], midDepth[i]), at(midCuts[i + 1], midDepth[i + 1]),
                           at(bottomCuts[i + 1], 1), at(bottomCuts[i], 1)};
            const QPainterPath shard = polygonPath(corners);
            const QPointF own = shard.boundingRect().center();
            const QPointF fromCentre = own - board.center();
            // Shards fly outwards from the blow at the middle of the board.
            const QPointF landed = middle + fromCentre * 1.32;

            p.save();
            p.translate(landed + QPointF(1.5, 2));
            p.rotate(spin[n]);
            p.translate(-own);
            p.fillPath(shard, QColor(0, 0, 0, 70)); // shadow on the ground
            p.restore();

            p.save();
            p.translate(landed);
            p.rotate(spin[n]);
            p.translate(-own);
            p.setClipPath(shard);
            intactSign(p, board);
            p.setClipping(false);
            p.setBrush(Qt::NoBrush);
            p.setPen(QPen(ink, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.drawPath(shard);
            p.restore();
        }
    }

    // Splinters of the frame scattered about.
    const QColor splinter(0x7a, 0x44, 0x1c);
    p.setPen(QPen(splinter, 2, Qt::SolidLine, Qt::RoundCap));
    const QLineF sticks[] = {{4, 8, 11, 5},     {104, 52, 111, 55}, {9, 50, 14, 56},
                             {101, 6, 108, 10}, {52, 2, 58, 3},     {60, 57, 66, 55}};
    for (const QLineF& s : sticks)
        p.drawLine(s);
}

void paintedSign(QPainter& p, const QSizeF& size) {
    const QRectF all(QPointF(0, 0), size);
    p.fillRect(all, QColor(0xff, 0xf6, 0xe4));
    // The board's wooden edges, above and below, show this is a close-up.
    planks(p, QRectF(0, 0, size.width(), 6), Qt::Horizontal, 3, wood);
    planks(p, QRectF(0, size.height() - 6, size.width(), 6), Qt::Horizontal, 3, wood);
    p.fillRect(QRectF(0, 6, size.width(), 1), ink);
    p.fillRect(QRectF(0, size.height() - 7, size.width(), 1), ink);

    const QColor pink(0xf0, 0x3c, 0x96);
    const QRectF letters(3, 13, size.width() - 6, 30);
    // Drips run down from the lowest end of each stroke: the paint is still wet.
    p.setPen(QPen(pink, 2.4, Qt::SolidLine, Qt::RoundCap));
    const std::vector<QPointF> drips = kanaDripPoints(shopName, letters);
    for (std::size_t i = 0; i < drips.size(); ++i) {
        if (i % 3 == 1) continue;
        const qreal length = 3 + (i * 5) % 6;
        p.drawLine(drips[i], drips[i] + QPointF(0, length));
        p.drawEllipse(drips[i] + QPointF(0, length + 0.6), 0.8, 1.0);
    }
    p.setPen(QPen(pink, 5.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    writeKana(p, shopName, letters);
    // A thin gloss line along the strokes.
    p.setPen(QPen(QColor(0xff, 0xa8, 0xd4), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    writeKana(p, shopName, letters.translated(-0.9, -1.0));
}

} // namespace pantrino
