#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

namespace pantrino {

// Layouts are given in twips; 15 twips are one device-independent pixel.
constexpr int twipsPerPixel = 15;

constexpr int px(int twips) {
    return twips / twipsPerPixel;
}
inline QRect twipsRect(int left, int top, int width, int height) {
    return {px(left), px(top), px(width), px(height)};
}
inline QSize twipsSize(int width, int height) {
    return {px(width), px(height)};
}
inline QPoint twipsPoint(int left, int top) {
    return {px(left), px(top)};
}

} // namespace pantrino
