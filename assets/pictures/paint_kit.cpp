/*
 * Holds the drawing helpers the pictures are built from: a repeatable number source, an outlined
 * fill, and ready-made boards, boxes, shelves and ghosts. Everything is painted straight onto the
 * caller's painter in its current coordinates. Pens and brushes set here are not put back, so
 * callers set their own before drawing further. The shelf unit paints itself empty and returns the
 * spaces for the caller to fill.
 */
#include "paint_kit.h"

#include <cmath>

namespace pantrino {

double Dice::next() {
    // The unsigned arithmetic wraps at 32 bits, which is the modulus of this generator. The low 8
    // bits are dropped because they repeat in short cycles, and the remaining 24 divided by 2^24
    // stay below 1.
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / double(1u << 24);
}

void outlined(QPainter& p, const QPainterPath& path, const QColor& fill, const QColor& line, qreal width) {
    p.setBrush(fill);
    // Qt draws a pen of width 0 as a one-pixel line, so having no outline needs NoPen.
    if (width > 0)
        p.setPen(QPen(line, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    else
        p.setPen(Qt::NoPen);
    p.drawPath(path);
}

QPainterPath polygonPath(const std::vector<QPointF>& points) {
    QPainterPath path;
    // There must be at least one point, since the first is read unchecked.
    path.moveTo(points.front());
    for (std::size_t i = 1; i < points.size(); ++i)
        path.lineTo(points[i]);
    path.closeSubpath();
    return path;
}

void planks(QPainter& p, const QRectF& r, Qt::Orientation run, qreal plankWidth, const QColor& base) {
    // Alternating shades read as separate boards even when the picture is stretched.
    static const int shade[] = {100, 112, 94, 106, 90, 108};
    // run is the direction of the boards' length, so vertical boards are laid out from left to
    // right.
    const bool vertical = run == Qt::Vertical;
    const qreal span = vertical ? r.width() : r.height();
    int i = 0;
    for (qreal at = 0; at < span; at += plankWidth, ++i) {
        // The last board is cut to fit: a span of 22 with planks of 5 gives four full boards and
        // one of 2. plankWidth must be above zero, or the loop would not end.
        const qreal w = std::min(plankWidth, span - at);
        const QRectF board = vertical ? QRectF(r.left() + at, r.top(), w, r.height())
                                      : QRectF(r.left(), r.top() + at, r.width(), w);
        // A factor below 100 makes lighter() darken the colour, so the shades fall on both sides
        // of base.
        p.fillRect(board, base.lighter(shade[i % 6]));
        const QColor seam = base.darker(170);
        if (vertical) {
            p.fillRect(QRectF(board.left(), board.top(), 1, board.height()), seam);
            p.fillRect(QRectF(board.left() + 1, board.top(), 1, board.height()), base.lighter(125));
        } else {
            p.fillRect(QRectF(board.left(), board.top(), board.width(), 1), seam);
            p.fillRect(QRectF(board.left(), board.top() + 1, board.width(), 1), base.lighter(125));
        }
    }
}

void goodsBox(QPainter& p, const QRectF& r, const QColor& c) {
    p.setPen(Qt::NoPen);
    p.fillRect(r, ink);
    const QRectF face = r.adjusted(1, 1, -1, -1);
    p.fillRect(face, c);
    // The lid stays visible on small boxes: a box 10 high has a face of 8, and 8 * 0.22 = 1.76 is
    // raised to 2.
    const qreal lid = std::max<qreal>(2, face.height() * 0.22);
    p.fillRect(QRectF(face.left(), face.top(), face.width(), lid), c.lighter(135));
    p.fillRect(QRectF(face.left(), face.top() + lid, face.width(), 1), c.darker(160));
    p.fillRect(QRectF(face.right() - 2, face.top() + lid + 1, 2, face.height() - lid - 1), c.darker(125));
}

std::vector<QRectF> shelfUnit(QPainter& p, const QRectF& r, int rows) {
    const QColor frame = wood.darker(130);
    p.fillRect(r, ink);
    p.fillRect(r.adjusted(1, 1, -1, -1), frame);
    const QRectF inside = r.adjusted(4, 3, -4, -1);
    p.fillRect(inside, QColor(0x3a, 0x1e, 0x10)); // the dark back of the unit
    std::vector<QRectF> spaces;
    const qreal board = 3;
    const qreal rowHeight = inside.height() / rows;
    for (int i = 0; i < rows; ++i) {
        const qreal bottom = inside.top() + rowHeight * (i + 1);
        const QRectF shelf(r.left() + 1, bottom - board, r.width() - 2, board);
        p.fillRect(shelf, wood);
        p.fillRect(QRectF(shelf.left(), shelf.top(), shelf.width(), 1), wood.lighter(140));
        p.fillRect(QRectF(shelf.left(), shelf.bottom(), shelf.width(), 1), ink);
        // The space starts 1 below the previous board, clear of its ink line, and ends on top of
        // this one. A unit 55 high with 3 rows has rows of 17 and spaces of 17 - 3 - 1 = 13.
        spaces.emplace_back(inside.left(), bottom - rowHeight + 1, inside.width(), rowHeight - board - 1);
    }
    return spaces;
}

void ghost(QPainter& p, const QPointF& centre, qreal h, bool facingLeft) {
    const qreal w = h * 0.78;
    const qreal top = centre.y() - h / 2, bottom = centre.y() + h / 2;
    const qreal left = centre.x() - w / 2, right = centre.x() + w / 2;
    QPainterPath body;
    body.moveTo(left, top + w / 2);
    // Sweeps clockwise from the left side over the top to the right, so the path goes on down the
    // right side.
    body.arcTo(QRectF(left, top, w, w), 180, -180);
    // The body leans back as it trails off into a wavy tail.
    const qreal lean = facingLeft ? w * 0.18 : -w * 0.18;
    body.lineTo(right + lean, bottom - h * 0.12);
    const int waves = 3;
    const qreal step = (w) / waves;
    for (int i = 0; i < waves; ++i) {
        // Each wave dips and then rises, working from right to left. Three steps cover the full
        // width, so closing the path draws the left side.
        const qreal x0 = right + lean - step * i;
        body.quadTo(x0 - step * 0.25, bottom + h * 0.02, x0 - step * 0.5, bottom - h * 0.12);
        body.quadTo(x0 - step * 0.75, bottom - h * 0.26, x0 - step, bottom - h * 0.12);
    }
    body.closeSubpath();
    outlined(p, body, QColor(0xc4, 0xc4, 0xcc), QColor(0x30, 0x30, 0x3a), std::max<qreal>(1.2, h / 22));

    // A soft highlight on the head keeps the grey from looking flat.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xee, 0xee, 0xf2));
    p.drawEllipse(QRectF(left + w * 0.18, top + h * 0.08, w * 0.3, h * 0.16));

    const qreal dir = facingLeft ? -1 : 1;
    const qreal eyeY = top + h * 0.34;
    p.setBrush(QColor(0x10, 0x10, 0x18));
    // With the 0.06 shift the eyes sit at -0.11 and 0.19 of the width towards the facing side.
    // Their middle is 0.04, where the mouth is placed too.
    for (qreal side : {-0.17, 0.13})
        p.drawEllipse(QPointF(centre.x() + dir * w * side + dir * w * 0.06, eyeY), w * 0.08, h * 0.085);
    p.drawEllipse(QPointF(centre.x() + dir * w * 0.04, top + h * 0.55), w * 0.09, h * 0.07);
}

} // namespace pantrino
