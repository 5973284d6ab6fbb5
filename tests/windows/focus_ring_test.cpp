/*
 * Renders a widget with and without the focus and measures how strongly the two images differ
 * along its edges. Pixel colours become luminances, luminances become contrast ratios, and
 * ringProblems turns those into a text that names each place falling short, so a test passes when
 * the text is empty. The window must be active before a control can hold the focus, so
 * bringToFront runs before any image is taken. Both images must come from the same widget at the
 * same size, because pixels are compared by position.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <QApplication>
#include <QImage>
#include <QPushButton>

#include "tests/support/window_fixture.h"
#include "windows/title_window.h"

namespace pantrino {
namespace {

using testing::WindowFixture;

// Undoes the sRGB curve for each channel before weighting it. The weights add up to 1, so black
// gives 0 and white gives 1.
double luminance(QRgb rgb) {
    const auto channel = [](int c) {
        const double s = c / 255.0;
        return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(qRed(rgb)) + 0.7152 * channel(qGreen(rgb)) + 0.0722 * channel(qBlue(rgb));
}

// Ranges from 1 for equal colours to 21 for black and white: (1 + 0.05) / (0 + 0.05). Taking max
// and min makes the order of the arguments irrelevant.
double contrast(QRgb a, QRgb b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Where the ring is too thin or too faint: walking in from each edge, every few pixels along it, the
// focused widget must show a band of at least two pixels that keeps 3:1 against the same pixels unfocused.
std::string ringProblems(const QImage& unfocused, const QImage& focused) {
    std::string problems;
    const int w = focused.width(), h = focused.height();
    struct Side {
        const char* name;
        int along;
        std::function<QPoint(int at, int in)> point;
    };
    const Side sides[] = {
        {"top", w, [](int at, int in) { return QPoint(at, in); }},
        {"bottom", w, [h](int at, int in) { return QPoint(at, h - 1 - in); }},
        {"left", h, [](int at, int in) { return QPoint(in, at); }},
        {"right", h, [w](int at, int in) { return QPoint(w - 1 - in, at); }},
    };
    // Four pixels at both ends are skipped, so the corners do not count. A side 20 pixels long is
    // probed at 4, 7, 10 and 13.
    for (const Side& side : sides)
        for (int at = 4; at < side.along - 4; at += 3) {
            int run = 0, best = 0;
            // A pixel under 3:1 resets the run, so the two good pixels must touch: pass, fail,
            // pass, pass gives runs of 1, 0, 1, 2 and a best of 2. The band may start a little
            // inside the edge.
            for (int in = 0; in < 8; ++in) {
                const QPoint p = side.point(at, in);
                run = contrast(focused.pixel(p), unfocused.pixel(p)) >= 3 ? run + 1 : 0;
                best = std::max(best, run);
            }
            if (best < 2)
                problems += std::string(side.name) + " at " + std::to_string(at) + ": " +
                            std::to_string(best) + " px; ";
        }
    return problems;
}

void bringToFront(QWidget& window) {
    window.show();
    window.activateWindow();
    // Activation arrives through the event loop, so events are processed until it does, for at
    // most 100 rounds. A failed ASSERT leaves only this helper; the calling test goes on.
    for (int i = 0; i < 100 && !window.isActiveWindow(); ++i)
        QApplication::processEvents();
    ASSERT_TRUE(window.isActiveWindow());
}

QImage seen(QWidget& widget) {
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(FocusRing, EveryButtonAndPictureShowsAWideRingThatKeeps3To1) {
    WindowFixture f;
    struct Window {
        QWidget* window;
        std::vector<const char*> focusable;
    };
    f.shop->control("hako")->show();
    const Window windows[] = {
        {&f.game->title(), {"Command2", "Command1", "Command4", "Command5", "Command6", "Command7"}},
        {f.shop,
         {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6", "Command7", "kahou",
          "hako"}},
    };
    for (const Window& w : windows) {
        bringToFront(*w.window);
        for (const char* name : w.focusable) {
            SCOPED_TRACE(w.window->objectName().toStdString() + " " + name);
            QWidget* control = w.window->findChild<QWidget*>(QString::fromLatin1(name));
            ASSERT_NE(control, nullptr);
            // A hidden widget cannot take the focus.
            control->show();
            // Unfocused: the focus on another control of the window.
            QWidget* other = w.window->findChild<QWidget*>(
                QString::fromLatin1(name == std::string("Command1") ? "Command2" : "Command1"));
            other->setFocus(Qt::TabFocusReason);
            const QImage before = seen(*control);
            control->setFocus(Qt::TabFocusReason);
            ASSERT_TRUE(control->hasFocus());
            EXPECT_EQ(ringProblems(before, seen(*control)), "");
        }
        w.window->hide();
    }
}

// The window gives its first button the focus from the start, before any key has been pressed: the ring
// shows.
TEST(FocusRing, TheFirstButtonShowsItFromTheStart) {
    WindowFixture f;
    TitleWindow& title = f.game->title();
    QWidget* first = title.control("Command2");
    bringToFront(title);
    ASSERT_TRUE(first->hasFocus());
    // The focused image comes first here, because the next step takes away the very focus the
    // window started with.
    const QImage focused = seen(*first);
    title.control("Command1")->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(ringProblems(seen(*first), focused), "");
}

} // namespace
} // namespace pantrino
