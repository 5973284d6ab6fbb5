/*
 * Keeps one chosen zoom for the attached windows and shows each layout at it as far as the screen
 * allows. The key actions end in choose, which stores the percentage and then, window by window,
 * sets the size and calls fill. Resizes and state changes reach fill through the event filter too,
 * and fill passes its result to showZoomed. Entries are plain pointers and are not removed, so an
 * attached window, its layout and its controls must outlive the use of the GameZoom.
 */
#include "window_zoom.h"

#include <algorithm>
#include <cstdint>

#include <QCoreApplication>
#include <QEvent>
#include <QScreen>

#include "toolkit/twips.h"
#include "zoom_steps.h"
#include "zoomed_layout.h"

namespace pantrino {
namespace {

// The settings key of the chosen zoom, in percent.
constexpr std::string_view zoomSetting = "window/zoom";

// The zoom actions' object names, by which the menu finds them.
constexpr char zoomInName[] = "zoomIn", zoomOutName[] = "zoomOut", zoomResetName[] = "zoomReset";

QSize layoutSize(const WindowLayout& layout) {
    return twipsSize(layout.clientWidth, layout.clientHeight);
}

bool fillsItsScreen(const QWidget& window) {
    return window.isMaximized() || window.isFullScreen();
}

// The frame the desktop puts around the window; before the window is framed, room for a title bar and edges.
QSize frameOf(const QWidget& window) {
    const QSize frame = window.frameGeometry().size() - window.geometry().size();
    return frame.isEmpty() ? QSize(16, 48) : frame;
}

// The room for the window's client area on its screen: what the desktop leaves free, less the frame.
QSize roomOnScreen(const QWidget& window) {
    const QScreen* screen = window.screen();
    // The default QSize is -1 by -1, in which no step fits, so the zoom falls back to 100.
    if (!screen) return {};
    return screen->availableGeometry().size() - frameOf(window);
}

QAction* makeAction(QWidget& window, const char* name, const char* caption, QList<QKeySequence> keys) {
    auto* action = new QAction(QCoreApplication::translate("Zoom", caption), &window);
    action->setObjectName(QLatin1String(name));
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    window.addAction(action);
    return action;
}

} // namespace

// The stored number is clamped in 64 bits before it is narrowed to int, then lowered to a step:
// 390 becomes 375, a missing value 100.
GameZoom::GameZoom(Settings& settings, QObject* parent)
    : QObject(parent), settings_(settings),
      chosen_(zoomStepAtMost(static_cast<int>(std::clamp<std::int64_t>(
          settings.number(zoomSetting).value_or(smallestZoom), smallestZoom, largestZoom)))) {}

void GameZoom::attach(QWidget& window, const WindowLayout& layout, const WindowControls& controls, Fit fit) {
    // The entry starts at 100 %, origin 0, 0 and no curtains, and fill does nothing while that
    // holds, so the controls must come in as buildLayout placed them.
    windows_.push_back({&window, &layout, &controls, fit, smallestZoom, {}, false});
    window.installEventFilter(this);
    const auto in = QT_TRANSLATE_NOOP("Zoom", "拡大"), out = QT_TRANSLATE_NOOP("Zoom", "縮小"),
               whole = QT_TRANSLATE_NOOP("Zoom", "元の大きさ");
    const auto from = [this, &window](int step) { return [this, &window, step] { zoomFrom(window, step); }; };
    connect(makeAction(window, zoomInName, in,
                       {QKeySequence(Qt::CTRL | Qt::Key_Plus), QKeySequence(Qt::CTRL | Qt::Key_Equal),
                        QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Plus)}),
            &QAction::triggered, this, from(zoomStep));
    connect(makeAction(window, zoomOutName, out,
                       {QKeySequence(Qt::CTRL | Qt::Key_Minus),
                        QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_Minus)}),
            &QAction::triggered, this, from(-zoomStep));
    connect(makeAction(window, zoomResetName, whole,
                       {QKeySequence(Qt::CTRL | Qt::Key_0),
                        QKeySequence(Qt::ControlModifier | Qt::KeypadModifier | Qt::Key_0)}),
            &QAction::triggered, this, [this] { choose(smallestZoom); });
    resizeToChoice(windows_.back());
    // Qt holds back a hidden window's resize event until it is shown, so the filter alone would
    // fill it too late.
    fill(windows_.back());
}

int GameZoom::shownPercent(const QWidget& window) const {
    for (const Zoomed& z : windows_)
        if (z.window == &window) return z.shownPercent;
    return chosen_;
}

void GameZoom::zoomFrom(const QWidget& window, int step) {
    // Counting from the shown zoom makes a step down visible at once: with 400 chosen but only 200
    // fitting, it gives 175, not 375.
    choose(shownPercent(window) + step);
}

int GameZoom::normalPercent(const Zoomed& zoomed) const {
    return std::min(chosen_, largestZoomFitting(layoutSize(*zoomed.layout), roomOnScreen(*zoomed.window)));
}

void GameZoom::choose(int percent) {
    chosen_ = zoomStepAtMost(percent);
    settings_.setNumber(zoomSetting, chosen_);
    for (Zoomed& z : windows_) {
        // A key or the menu means this zoom: a maximised window is restored to it.
        if (fillsItsScreen(*z.window)) z.window->showNormal();
        // Must follow the restore: fill would otherwise still take the zoom from the maximised
        // size.
        resizeToChoice(z);
        fill(z);
    }
}

void GameZoom::resizeToChoice(Zoomed& zoomed) {
    QWidget& window = *zoomed.window;
    const QSize size = zoomedSize(layoutSize(*zoomed.layout), normalPercent(zoomed));
    window.resize(size);
    // Kept on its screen, frame and all, once it has a place: the shop's first is the desktop's choice.
    if (!window.screen() || !(window.isVisible() || window.testAttribute(Qt::WA_Moved))) return;
    const QRect room = window.screen()->availableGeometry();
    const QSize frame = frameOf(window);
    // move() counts from the frame's corner; a window still hidden has no frame yet, so its own
    // corner stands in.
    const QPoint corner = window.isVisible() ? window.frameGeometry().topLeft() : window.geometry().topLeft();
    QRect wanted(corner, size + frame);
    // right() is the last pixel inside, hence the + 1: in a room from 0 to 1919 a window 1000 wide
    // may start at 920 at most. The outer max lets the left edge win when the window is wider than
    // the room.
    wanted.moveLeft(std::max(room.left(), std::min(wanted.left(), room.right() - wanted.width() + 1)));
    wanted.moveTop(std::max(room.top(), std::min(wanted.top(), room.bottom() - wanted.height() + 1)));
    if (wanted.topLeft() != corner) window.move(wanted.topLeft());
}

void GameZoom::fill(Zoomed& zoomed) {
    const QWidget& window = *zoomed.window;
    const QSize base = layoutSize(*zoomed.layout);
    int percent = normalPercent(zoomed);
    QPoint origin;
    const bool filled = zoomed.fit == Fit::grows || fillsItsScreen(window);
    if (filled) {
        percent = largestZoomFitting(base, window.size());
        const QSize spare = window.size() - zoomedSize(base, percent);
        // A 400 by 300 layout in a 1000 by 800 window gets 250 %, 1000 by 750, and its origin is
        // 0, 25. If even 100 % does not fit, the spare is negative and the origin stays in the
        // corner.
        origin = QPoint(std::max(0, spare.width() / 2), std::max(0, spare.height() / 2));
    }
    // A window just its layout's size needs no curtains: its own edge covers what lies beyond.
    const bool curtained = filled && window.size() != zoomedSize(base, percent);
    // Spares a second layout pass, for example when the filter has already filled the window
    // during resizeToChoice.
    if (percent == zoomed.shownPercent && origin == zoomed.shownOrigin && curtained == zoomed.curtained)
        return;
    zoomed.shownPercent = percent;
    zoomed.shownOrigin = origin;
    zoomed.curtained = curtained;
    showZoomed(*zoomed.window, *zoomed.layout, *zoomed.controls, percent, origin, curtained);
}

bool GameZoom::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::WindowStateChange)
        for (Zoomed& z : windows_)
            if (z.window == watched) fill(z);
    return false;
}

QList<QAction*> zoomActions(const QWidget& window) {
    QList<QAction*> actions;
    for (const char* name : {zoomInName, zoomOutName, zoomResetName})
        if (auto* action = window.findChild<QAction*>(QLatin1String(name), Qt::FindDirectChildrenOnly))
            actions.append(action);
    return actions;
}

} // namespace pantrino
