#include "beyond_right_edge.h"

#include <QGuiApplication>
#include <QScreen>

namespace pantrino {
namespace {

// Room for the frame the window system may draw to the left of the client area.
constexpr int frameMargin = 64;

void place(QWidget& window, int top) {
    const QScreen* screen = window.screen();
    if (!screen) screen = QGuiApplication::primaryScreen();
    if (!screen) return;
    // The right edge of the whole desktop: a screen to the right of this one would show the window too.
    const int right = screen->virtualGeometry().right();
    window.setGeometry(QRect(QPoint(right + 1 + frameMargin, top), window.size()));
}

} // namespace

void placeBeyondRightEdge(QWidget& window, int top) {
    // A window manager keeps a window it manages at least partly on the screen (Openbox moves one placed
    // beyond the edge back until 9 pixels show): on X11 this one is placed by the game alone.
    window.setWindowFlag(Qt::X11BypassWindowManagerHint);
    place(window, top);
    for (QScreen* screen : QGuiApplication::screens())
        QObject::connect(screen, &QScreen::virtualGeometryChanged, &window,
                         [&window, top] { place(window, top); });
    QObject::connect(qGuiApp, &QGuiApplication::screenAdded, &window, [&window, top](QScreen* added) {
        QObject::connect(added, &QScreen::virtualGeometryChanged, &window,
                         [&window, top] { place(window, top); });
        place(window, top);
    });
}

} // namespace pantrino
