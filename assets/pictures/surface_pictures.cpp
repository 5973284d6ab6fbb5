#include "paint_kit.h"
#include "pictures.h"

namespace pantrino {

void pictureFrame(QPainter& p, const QSizeF& size) {
    const QRectF all(QPointF(0, 0), size);
    const QColor orange(0xff, 0x8c, 0x1a), pink(0xff, 0x6e, 0xb4);
    p.fillRect(all, ink);
    p.fillRect(all.adjusted(1, 1, -1, -1), orange);
    // Pink beads along the orange band give the frame its pattern.
    p.setPen(Qt::NoPen);
    p.setBrush(pink.lighter(115));
    for (qreal x = 6; x < size.width() - 3; x += 8) {
        p.drawEllipse(QPointF(x, 3), 1.3, 1.3);
        p.drawEllipse(QPointF(x, size.height() - 3), 1.3, 1.3);
    }
    for (qreal y = 10; y < size.height() - 6; y += 8) {
        p.drawEllipse(QPointF(3, y), 1.3, 1.3);
        p.drawEllipse(QPointF(size.width() - 3, y), 1.3, 1.3);
    }
    p.fillRect(all.adjusted(6, 6, -6, -6), pink);
    p.fillRect(all.adjusted(9, 9, -9, -9), ink);
    p.fillRect(all.adjusted(10, 10, -10, -10), QColor(0xdc, 0xdc, 0xdc));
    // Shadow along the inner top and left edges makes the field sit back in the frame.
    p.fillRect(QRectF(10, 10, size.width() - 20, 1.5), QColor(0xa8, 0xa8, 0xa8));
    p.fillRect(QRectF(10, 10, 1.5, size.height() - 20), QColor(0xa8, 0xa8, 0xa8));
}

void shopFront(QPainter& p, const QSizeF& size) {
    const qreal w = size.width(), h = size.height();
    const QColor seam(0x4a, 0x00, 0x00), rail(0x66, 0x00, 0x00);

    // Vertical boards in the wall's own red, told apart by dark seams only.
    p.fillRect(QRectF(0, 0, w, h), wall);
    for (qreal x = 4; x < w; x += 9) {
        p.fillRect(QRectF(x, 0, 1, h), seam);
        p.fillRect(QRectF(x + 1, 0, 1, h), QColor(0x8e, 0x0c, 0x0c));
    }
    // Two cross rails nailed over the boards.
    for (qreal y : {30.0, h - 13}) {
        p.fillRect(QRectF(0, y, w, 4), rail);
        p.fillRect(QRectF(0, y, w, 1), QColor(0x9a, 0x20, 0x20));
        p.fillRect(QRectF(0, y + 4, w, 1), seam);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x30, 0x10, 0x08));
        for (qreal x = 8.5; x < w; x += 9)
            p.drawEllipse(QPointF(x, y + 2), 0.8, 0.8);
    }

    // Roof line: overlapping rows of slate tiles, staggered like brickwork.
    const qreal eave = 11;
    p.fillRect(QRectF(0, 0, w, eave), QColor(0x3c, 0x3c, 0x48));
    for (int row = 0; row < 3; ++row) {
        const qreal y = row * 3.6;
        p.fillRect(QRectF(0, y + 3, w, 0.8), QColor(0x22, 0x22, 0x2a));
        p.fillRect(QRectF(0, y, w, 0.8), QColor(0x5c, 0x5c, 0x6a));
        for (qreal x = row % 2 ? 3 : 0; x < w; x += 6)
            p.fillRect(QRectF(x, y, 0.8, 3.4), QColor(0x26, 0x26, 0x30));
    }
    p.fillRect(QRectF(0, eave - 1, w, 1), QColor(0x90, 0x90, 0xa0));
    // The beam under the eaves and its shadow on the boards.
    p.fillRect(QRectF(0, eave, w, 3), QColor(0x3a, 0x16, 0x06));
    p.fillRect(QRectF(0, eave + 3, w, 3), QColor(0x50, 0x00, 0x00));
    // A sill along the bottom.
    p.fillRect(QRectF(0, h - 4, w, 4), QColor(0x3a, 0x16, 0x06));
    p.fillRect(QRectF(0, h - 4, w, 1), QColor(0x6a, 0x34, 0x14));
}

void greyPanel(QPainter& p, const QSizeF& size) {
    p.fillRect(QRectF(QPointF(0, 0), size), QColor(0xc0, 0xc0, 0xc0));
}

} // namespace pantrino
