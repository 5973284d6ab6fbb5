/*
 * Turns katakana into brush strokes by looking each letter up in a fixed table of unit-cell curves
 * and mapping those curves into the letter's share of the box. Writing and drip points use the
 * same lookup and cell arithmetic, so the drips land on the strokes as drawn. A letter with no
 * entry in the table still takes up its cell and leaves a gap.
 */
#include "kana.h"

#include <vector>

#include <QPainterPath>

namespace pantrino {
namespace {

// A stroke is a quadratic curve in a unit cell: from, bend (control point), to.
struct Stroke {
    QPointF from, bend, to;
};
struct Ring {
    QPointF centre;
    qreal radius;
};
struct Glyph {
    char32_t letter;
    std::vector<Stroke> strokes;
    std::vector<Ring> rings;
};

const std::vector<Glyph>& glyphs() {
    // Built on the first call and never changed afterwards, so the pointers find() hands out stay
    // valid.
    static const std::vector<Glyph> table = {
        {U'パ',
         {{{0.34, 0.26}, {0.28, 0.64}, {0.04, 0.90}}, {{0.58, 0.36}, {0.76, 0.58}, {0.92, 0.88}}},
         {{{0.84, 0.12}, 0.09}}},
        {U'ン', {{{0.14, 0.18}, {0.28, 0.24}, {0.40, 0.38}}, {{0.14, 0.90}, {0.64, 0.76}, {0.90, 0.16}}}, {}},
        {U'ト', {{{0.36, 0.06}, {0.36, 0.50}, {0.36, 0.94}}, {{0.40, 0.40}, {0.60, 0.46}, {0.80, 0.60}}}, {}},
        {U'リ', {{{0.28, 0.12}, {0.28, 0.40}, {0.28, 0.62}}, {{0.72, 0.08}, {0.74, 0.72}, {0.30, 0.94}}}, {}},
        // The long-vowel bar, as the sign writes it across the line of letters.
        {U'ー', {{{0.08, 0.52}, {0.50, 0.48}, {0.92, 0.50}}}, {}},
        {U'ノ', {{{0.80, 0.10}, {0.66, 0.70}, {0.12, 0.92}}}, {}},
    };
    return table;
}

const Glyph* find(char32_t letter) {
    for (const Glyph& g : glyphs())
        if (g.letter == letter) return &g;
    return nullptr;
}

QPointF place(const QRectF& cell, const QPointF& unit) {
    return {cell.left() + unit.x() * cell.width(), cell.top() + unit.y() * cell.height()};
}

QRectF cellOf(const QRectF& box, std::size_t index, std::size_t count) {
    // count is not zero here, because both callers loop over the text they count. With a box 100
    // wide and 5 letters, index 2 spans 40 to 60.
    const qreal w = box.width() / count;
    return {box.left() + w * index, box.top(), w, box.height()};
}

} // namespace

void writeKana(QPainter& p, std::u32string_view text, const QRectF& box) {
    p.setBrush(Qt::NoBrush);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph* g = find(text[i]);
        if (!g) continue;
        const QRectF cell = cellOf(box, i, text.size());
        QPainterPath path;
        for (const Stroke& s : g->strokes) {
            path.moveTo(place(cell, s.from));
            path.quadTo(place(cell, s.bend), place(cell, s.to));
        }
        p.drawPath(path);
        // The small ring of a handakuten is written with a finer brush, or it fills in to a blob.
        QPainterPath rings;
        for (const Ring& r : g->rings) {
            // Scaled by the width alone, so the ring stays round in a cell that is not square.
            const qreal radius = r.radius * cell.width();
            rings.addEllipse(place(cell, r.centre), radius, radius);
        }
        // The full pen has to come back after the rings, or each letter would be drawn at 0.55 of
        // the width of the one before.
        const QPen pen = p.pen();
        QPen fine = pen;
        fine.setWidthF(pen.widthF() * 0.55);
        p.setPen(fine);
        p.drawPath(rings);
        p.setPen(pen);
    }
}

std::vector<QPointF> kanaDripPoints(std::u32string_view text, const QRectF& box) {
    std::vector<QPointF> points;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const Glyph* g = find(text[i]);
        if (!g) continue;
        const QRectF cell = cellOf(box, i, text.size());
        // y grows downward, so the end with the larger y is the lower one. For the long bar, 0.52
        // against 0.50 picks its left end.
        for (const Stroke& s : g->strokes)
            points.push_back(place(cell, s.from.y() > s.to.y() ? s.from : s.to));
    }
    return points;
}

} // namespace pantrino
