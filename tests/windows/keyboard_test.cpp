/*
 * Drives the title window, the shop and the message boxes by key events alone, and checks which
 * control has the focus, what gets pressed and how often the music is toggled. strike sends a
 * press and a release to whatever holds the focus, so a window has to be brought to the front
 * first. Results are read from the fixture's scripted dialogs and from a counter put in place of
 * the mute service. The music test also opens real modal boxes, which need their keys queued
 * before they open.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "tests/support/window_fixture.h"
#include "toolkit/qt_dialogs.h"
#include "windows/title_window.h"

namespace pantrino {
namespace {

using testing::WindowFixture;

// The window in front, as when the player clicked it: focus and keys go to it. The window system makes it
// active a moment after the request (QApplication::setActiveWindow, which did it at once, is deprecated
// since Qt 6.5), and offscreen QTest::qWaitForWindowActive waits only for the window to be shown.
void bringToFront(QWidget& window) {
    window.show();
    window.activateWindow();
    // On a timeout the ASSERT leaves only this helper, and the calling test continues with the
    // window inactive.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, 5000));
}

// A key stroke as the keyboard gives it, to whatever has the focus.
void strike(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {},
            bool autoRepeat = false) {
    // The target is looked up once, so the release goes to the widget that got the press even if
    // the press moved the focus. sendEvent delivers directly, so the handlers have run by the time
    // strike returns.
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent press(QEvent::KeyPress, key, modifiers, text, autoRepeat);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers, text, autoRepeat);
    QApplication::sendEvent(target, &release);
}

// Gives an empty string when nothing has the focus, so a comparison with a control's name fails
// instead of crashing.
QString focusName() {
    QWidget* w = QApplication::focusWidget();
    return w ? w->objectName() : QString();
}

struct KeyboardFixture : WindowFixture {
    int toggles = 0;
    KeyboardFixture() {
        // The lambda keeps a pointer to this fixture, so the fixture must not be copied or moved
        // while the service can still be called.
        services.toggleMute = [this] { ++toggles; };
    }
    ShopWindow& shopInFront() {
        game->title().hide();
        bringToFront(*shop);
        return *shop;
    }
};

TEST(Keyboard, ReturnAndEnterPressTheFocusedButtonInBothWindows) {
    struct Case {
        const char* what;
        bool title;
        const char* button;
        int key;
        Qt::KeyboardModifiers modifiers;
        const char* message; // the first box the press brings
    };
    const Case cases[] = {
        {"Return on 初期", true, "Command5", Qt::Key_Return, Qt::NoModifier, "難易度を変更しました"},
        {"keypad Enter on 難しい", true, "Command7", Qt::Key_Enter, Qt::KeypadModifier,
         "難易度を変更しました"},
        {"Return on 仕入れる", false, "Command6", Qt::Key_Return, Qt::NoModifier, ""},
        {"keypad Enter on 清掃", false, "Command2", Qt::Key_Enter, Qt::KeypadModifier, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyboardFixture f;
        // shopInFront has already activated the shop, so only the title window needs the extra
        // call below.
        QWidget& window = c.title ? static_cast<QWidget&>(f.game->title()) : f.shopInFront();
        if (c.title) bringToFront(window);
        auto* button = window.findChild<QPushButton*>(QString::fromUtf8(c.button));
        ASSERT_NE(button, nullptr);
        button->setFocus(Qt::TabFocusReason);
        int clicks = 0;
        QObject::connect(button, &QPushButton::clicked, [&] { ++clicks; });
        f.script.answers = {"", ""}; // 仕入れる asks how many; none
        strike(c.key, c.modifiers);
        EXPECT_EQ(clicks, 1);
        // An empty message in the table means that no box is checked for that case. Otherwise only
        // the first box counts, and only its beginning.
        if (*c.message) {
            ASSERT_FALSE(f.script.messages().empty());
            EXPECT_TRUE(f.script.messages().front().starts_with(c.message));
        }
        // A held key presses once, as a held Space does.
        strike(c.key, c.modifiers, {}, true);
        EXPECT_EQ(clicks, 1);
    }
}

TEST(Keyboard, TheFirstButtonShowsItsFocusFromTheStart) {
    KeyboardFixture f;
    struct Window {
        const char* what;
        QWidget* window;
        const char* first;
        const char* second;
    };
    const Window windows[] = {{"title", &f.game->title(), "Command2", "Command1"},
                              {"shop", f.shop, "Command1", "Command2"}};
    for (const Window& w : windows) {
        SCOPED_TRACE(w.what);
        // The title is tested first and hidden here, so that the shop can then become the active
        // window.
        if (w.window == f.shop) f.game->title().hide();
        bringToFront(*w.window);
        EXPECT_EQ(focusName(), w.first);
        auto* first = w.window->findChild<QPushButton*>(w.first);
        // The image must be taken before the focus moves on, since it records the state the window
        // opened with.
        const QImage focused = first->grab().toImage();
        w.window->findChild<QPushButton*>(w.second)->setFocus(Qt::MouseFocusReason);
        // Without its ring the first button looks otherwise: the ring was there before any key was pressed.
        EXPECT_NE(first->grab().toImage(), focused);
    }
}

TEST(Keyboard, SwordAndOpinionBoxFollowTheButtonsWheneverShown) {
    struct Case {
        const char* what;
        bool swordShown, boxShown;
        std::vector<QString> order;
    };
    const QStringList buttons{"Command1", "Command2", "Command3", "Command4",
                              "Command5", "Command6", "Command7"};
    const Case cases[] = {
        {"the sword on the wall", true, false, {"kahou"}},
        {"sword and opinion box", true, true, {"kahou", "hako"}},
        {"the sword sold, the box up", false, true, {"hako"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        KeyboardFixture f;
        ShopWindow& shop = f.shopInFront();
        shop.control("kahou")->setVisible(c.swordShown);
        shop.control("hako")->setVisible(c.boxShown);
        // The list starts with the control focused before any Tab. With only the sword showing
        // there are 7 + 1 = 8 strokes and so 9 names, the last being Command1 again; with both
        // pictures showing, 9 strokes and 10 names.
        QStringList seen{focusName()};
        for (int i = 0; i < buttons.size() + int(c.order.size()); ++i) {
            strike(Qt::Key_Tab);
            seen << focusName();
        }
        QStringList expected = buttons;
        for (const QString& name : c.order)
            expected << name;
        expected << buttons.front(); // and round again
        EXPECT_EQ(seen, expected);
    }
}

TEST(Keyboard, TheFocusedPictureShowsARingAndIsPressedByItsKeys) {
    KeyboardFixture f;
    ShopWindow& shop = f.shopInFront();
    shop.control("hako")->show();
    QWidget* sword = shop.control("kahou");
    const QImage unfocused = sword->grab().toImage();
    sword->setFocus(Qt::TabFocusReason);
    EXPECT_NE(sword->grab().toImage(), unfocused);

    const std::pair<int, Qt::KeyboardModifiers> keys[] = {{Qt::Key_Space, Qt::NoModifier},
                                                          {Qt::Key_Return, Qt::NoModifier},
                                                          {Qt::Key_Enter, Qt::KeypadModifier}};
    for (const char* picture : {"kahou", "hako"}) {
        shop.control(picture)->setFocus(Qt::TabFocusReason);
        for (auto [key, modifiers] : keys) {
            SCOPED_TRACE(std::string(picture) + " key " + std::to_string(key));
            // Clearing the script for each key makes the count of 1 belong to this stroke alone.
            f.script.clear();
            strike(key, modifiers);
            EXPECT_EQ(f.script.messages().size(), 1u);
            // The repeated stroke must leave the count where it was: a held key does not open a
            // second box.
            strike(key, modifiers, {}, true);
            EXPECT_EQ(f.script.messages().size(), 1u);
        }
    }
}

TEST(Keyboard, MTogglesTheMusicInTheWindowsAndInEveryBoxButNotInATextField) {
    KeyboardFixture f;
    bringToFront(f.game->title());
    strike(Qt::Key_M, Qt::NoModifier, "m");
    strike(Qt::Key_M, Qt::ShiftModifier, "M");
    EXPECT_EQ(f.toggles, 2);
    strike(Qt::Key_M, Qt::NoModifier, "m", true); // held: once
    EXPECT_EQ(f.toggles, 2);
    // With Control held the key is a different shortcut, so the count stays at 2.
    strike(Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(f.toggles, 2);

    // The game's real boxes, over the shop, as a day's end opens them one after another.
    ShopWindow& shop = f.shopInFront();
    QtDialogs dialogs(&shop);
    int seenInBoxes = 0;
    // Has to be called before the box is opened, because opening it blocks until it closes. The
    // zero timer then fires inside the box's own event loop, where the box is the active modal
    // widget. act is captured by copy because the parameter is gone by the time the timer fires;
    // the counter is captured by reference. A failed ASSERT returns from the lambda before the
    // counter goes up.
    const auto inTheBox = [&](auto&& act) {
        QTimer::singleShot(0, [&, act] {
            QWidget* box = QApplication::activeModalWidget();
            ASSERT_NE(box, nullptr);
            bringToFront(*box);
            act(*box);
            ++seenInBoxes;
        });
    };
    for (int i = 0; i < 2; ++i) {
        inTheBox([&](QWidget& box) {
            strike(Qt::Key_M, Qt::NoModifier, "m");
            // Return closes the box, which lets the blocked call to message return.
            strike(Qt::Key_Return);
            (void)box;
        });
        dialogs.message("本日の売り上げ");
    }
    EXPECT_EQ(seenInBoxes, 2);
    // One toggle from each of the two boxes, on top of the 2 counted in the title window.
    EXPECT_EQ(f.toggles, 4);

    // In the input box's field M is a letter, typed before the answer the box came with.
    inTheBox([&](QWidget& box) {
        // Makes sure that the keys below really go to a text field; otherwise an unchanged toggle
        // count would prove nothing.
        ASSERT_NE(qobject_cast<QLineEdit*>(QApplication::focusWidget()), nullptr);
        strike(Qt::Key_M, Qt::NoModifier, "m");
        strike(Qt::Key_M, Qt::ShiftModifier, "M");
        static_cast<QInputDialog&>(box).accept();
    });
    EXPECT_EQ(dialogs.input("何個仕入れますか", "仕入れ", "10"), "mM10");
    // Still 4: both letters went into the text and neither reached the music.
    EXPECT_EQ(f.toggles, 4);
}

} // namespace
} // namespace pantrino
