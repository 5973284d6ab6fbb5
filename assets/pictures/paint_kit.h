#pragma once

#include <cstdint>
#include <vector>

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QRectF>

// Shapes that several pictures share, so that a box or a ghost looks the same everywhere.
namespace pantrino {

// The wall the pictures hang on; pictures "on the wall" leave it showing.
inline const QColor wall{0x80, 0x00, 0x00};
inline const QColor ink{0x1c, 0x10, 0x0c};
inline const QColor wood{0x9a, 0x5b, 0x2a};

// A fixed-seed generator for specks and grain: the same picture every run.
class Dice {
  public:
    explicit Dice(std::uint32_t seed) : state_(seed) {}
    double next(); // in [0, 1)
    double between(double low, double high) { return low + (high - low) * next(); }

  private:
    std::uint32_t state_;
};

void outlined(QPainter& p, const QPainterPath& path, const QColor& fill, const QColor& line = ink,
              qreal width = 1.5);
QPainterPath polygonPath(const std::vector<QPointF>& points);

// Planks side by side across r, each a little lighter or darker, with dark seams.
void planks(QPainter& p, const QRectF& r, Qt::Orientation run, qreal plankWidth, const QColor& base);

// A goods box seen from the front: lighter lid band, darker sides, outline.
void goodsBox(QPainter& p, const QRectF& r, const QColor& c);

// A wooden shelf unit; gives back the free space above each board, top row first.
std::vector<QRectF> shelfUnit(QPainter& p, const QRectF& r, int rows);

// A grey ghost, height h, its wavy tail at the bottom.
void ghost(QPainter& p, const QPointF& centre, qreal h, bool facingLeft);

} // namespace pantrino
