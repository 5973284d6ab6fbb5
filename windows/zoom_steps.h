#pragma once

#include <QSize>
#include <QWidget>

namespace pantrino {

// The zooms the windows offer, in percent of the layout's own size.
inline constexpr int smallestZoom = 100, largestZoom = 400, zoomStep = 25;

// A length of the layout at a zoom, rounded to whole pixels; every edge of a control is scaled alone, so
// that controls that meet at 100 % still meet.
constexpr int zoomed(int pixels, int percent) {
    return (pixels * percent + 50) / 100;
}
inline QSize zoomedSize(QSize size, int percent) {
    return {zoomed(size.width(), percent), zoomed(size.height(), percent)};
}

// The step nearest below percent, within the steps offered.
int zoomStepAtMost(int percent);

// The largest step at which a layout of this size fits into space; the smallest step when none does.
int largestZoomFitting(QSize size, QSize space);

// The window's property that holds the zoom its layout is shown at, in percent.
inline constexpr char zoomProperty[] = "pantrinoZoom";
// The zoom the window of this widget shows its layout at now, in percent.
int zoomPercentOf(const QWidget& widget);

} // namespace pantrino
