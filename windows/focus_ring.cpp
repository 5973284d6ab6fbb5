#include "focus_ring.h"

#include <cmath>

#include <QEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>

#include "zoom_steps.h"

namespace pantrino {
namespace {

// Three, so that where a style draws a one-pixel frame at the edge, two lie over the face within it.
constexpr int ringWidth = 3; // pixels

double relativeLuminance(QRgb rgb) {
    const auto linear = [](int c) {
        const double s = c / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(qRed(rgb)) + 0.7152 * linear(qGreen(rgb)) + 0.0722 * linear(qBlue(rgb));
}

// Where black and white keep the same contrast against a colour: (L + 0.05) / 0.05 = 1.05 / (L + 0.05).
const double evenLuminance = std::sqrt(1.05 * 0.05) - 0.05;

} // namespace

QImage ringOver(const QImage& under, int width) {
    const QImage seen = under.convertToFormat(QImage::Format_RGB32);
    QImage ring(seen.size(), QImage::Format_ARGB32);
    ring.fill(Qt::transparent);
    const int w = seen.width(), h = seen.height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            if (x >= width && x < w - width && y >= width && y < h - width) continue;
            const bool light = relativeLuminance(seen.pixel(x, y)) > evenLuminance;
            ring.setPixel(x, y, light ? qRgb(0, 0, 0) : qRgb(255, 255, 255));
        }
    return ring;
}

void FocusRing::prepare(QWidget& widget) {
    // What the widget shows without the ring, painted again away from the screen.
    grabbing_ = true;
    const QImage under = widget.grab().toImage();
    grabbing_ = false;
    const qreal ratio = widget.devicePixelRatioF();
    // As wide as the window's zoom makes a pixel.
    ring_ = ringOver(under, static_cast<int>(std::ceil(ringWidth * ratio * zoomPercentOf(widget) / 100.0)));
    ring_.setDevicePixelRatio(ratio);
}

bool FocusRing::eventFilter(QObject* watched, QEvent* event) {
    auto& widget = static_cast<QWidget&>(*watched);
    switch (event->type()) {
    case QEvent::FocusIn:
        prepare(widget);
        widget.update();
        return false;
    case QEvent::FocusOut:
        widget.update();
        return false;
    case QEvent::Paint: {
        // The widget paints itself first; the ring goes on top.
        static_cast<QObject&>(widget).event(event);
        if (grabbing_ || !widget.hasFocus()) return true;
        if (ring_.deviceIndependentSize() != QSizeF(widget.size()) ||
            ring_.devicePixelRatio() != widget.devicePixelRatioF()) {
            // Resized or moved to another screen: a widget cannot be grabbed while it paints.
            QTimer::singleShot(0, &widget, [this, &widget] {
                if (!widget.hasFocus()) return;
                prepare(widget);
                widget.update();
            });
            return true;
        }
        QPainter(&widget).drawImage(QPoint(0, 0), ring_);
        return true;
    }
    default:
        return false;
    }
}

} // namespace pantrino
