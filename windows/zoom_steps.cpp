/*
 * Works out which zoom step applies to a percentage, a space or a widget.
 */
#include "zoom_steps.h"

#include <algorithm>

namespace pantrino {

int zoomStepAtMost(int percent) {
    const int clamped = std::clamp(percent, smallestZoom, largestZoom);
    // The integer division drops the remainder: 160 gives 100 + 60 / 25 * 25 = 150.
    return smallestZoom + (clamped - smallestZoom) / zoomStep * zoomStep;
}

int largestZoomFitting(QSize size, QSize space) {
    for (int percent = largestZoom; percent > smallestZoom; percent -= zoomStep) {
        const QSize at = zoomedSize(size, percent);
        if (at.width() <= space.width() && at.height() <= space.height()) return percent;
    }
    return smallestZoom;
}

int zoomPercentOf(const QWidget& widget) {
    // The property is missing until showZoomed sets it; such a window counts as 100 %.
    const QVariant percent = widget.window()->property(zoomProperty);
    return percent.isValid() ? percent.toInt() : smallestZoom;
}

} // namespace pantrino
