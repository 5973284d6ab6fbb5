#pragma once

#include <string_view>
#include <vector>

#include <QPainter>
#include <QRectF>

// Brush-stroke katakana for signboards, drawn as paths so no font is needed.
namespace pantrino {

// Writes text evenly across box, one cell per letter, with the painter's current pen.
void writeKana(QPainter& p, std::u32string_view text, const QRectF& box);

// The lowest point of each stroke, where fresh paint would drip from.
std::vector<QPointF> kanaDripPoints(std::u32string_view text, const QRectF& box);

} // namespace pantrino
