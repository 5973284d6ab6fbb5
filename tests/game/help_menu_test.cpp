// Help at hand in both windows: F1 opens 遊び方; right-click, the Menu key and Shift+F10 open the menu of
// 遊び方, 音楽 and バージョン情報, whose 音楽 follows the key M both ways.

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include "game_test.h"
#include "windows/game_menu.h"

namespace pantrino::testing {
namespace {

using HelpMenu = GameTest;

// The boxes that come while act runs, as "title|text", each closed with OK as it comes.
std::vector<std::string> boxesDuring(const std::function<void()>& act) {
    std::vector<std::string> seen;
    // A message box that runs its own event loop keeps act from returning, so a timer firing
    // inside that loop has to close it. The wait after act covers a box that is still up once act
    // has returned.
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            // Title and text are taken before the click, while the box is sure to be up, and
            // joined so that one string can be searched for both.
            seen.push_back(box->windowTitle().toStdString() + "|" + box->text().toStdString());
            box->button(QMessageBox::Ok)->click();
        }
    });
    answering.start(5);
    act();
    waitFor([] { return QApplication::activeModalWidget() == nullptr; });
    return seen;
}

void activate(QWidget& window) {
    // Key presses are sent to the window's focus widget, so the window must be active first.
    // ASSERT_TRUE returns from the function it stands in: a failure here leaves this helper, and
    // the calling test goes on.
    window.activateWindow();
    ASSERT_TRUE(waitFor([&] { return window.isActiveWindow(); })) << "the window takes the keyboard";
}

// The menu that is up, as its items say: "遊び方", "[x] 音楽", "[ ] 音楽", "帳簿", "-", "バージョン情報".
std::vector<std::string> menuShown() {
    std::vector<std::string> items;
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // No menu gives an empty list, so a comparison with the expected items fails with a readable
    // message.
    if (!menu) return items;
    for (QAction* action : menu->actions()) {
        std::string item = action->isSeparator() ? "-" : action->text().toStdString();
        // The mark is put before the caption, so one string comparison checks the caption, that
        // the item can be checked, and its state.
        if (action->isCheckable()) item = (action->isChecked() ? "[x] " : "[ ] ") + item;
        items.push_back(item);
    }
    return items;
}

void closeMenu() {
    // Does nothing when no menu is up, so a test can call it after a failed opening too.
    if (QWidget* menu = QApplication::activePopupWidget()) menu->close();
}

QAction* menuItem(const std::string& caption) {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    // The caption must match whole. Without an open menu the loop runs over an empty list and the
    // result is null, the same as for an unknown caption, so callers test the pointer before they
    // use it.
    for (QAction* action : menu ? menu->actions() : QList<QAction*>{})
        if (action->text().toStdString() == caption) return action;
    return nullptr;
}

// One row for each window the tests repeat themselves on. The window is a function of the game
// because each pass starts a game of its own, and newGame tells whether 始めから must be pressed first
// to bring the shop up.
struct Window {
    const char* name;
    std::function<QWidget&(RealGame&)> window;
    const char* control; // where the right-click lands
    bool newGame;
};
// The lambdas spell out QWidget& because a deduced return type would drop the reference and ask
// for a copy, which a QWidget does not allow.
const Window windows[] = {
    {"the title", [](RealGame& g) -> QWidget& { return g.title(); }, "Command2", false},
    {"the shop", [](RealGame& g) -> QWidget& { return g.shop(); }, "Command4", true},
};

TEST_F(HelpMenu, F1OpensHowToPlayInEitherWindow) {
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        auto game = w.newGame ? newGame() : startGame();
        QWidget& window = w.window(*game);
        activate(window);
        // The key goes to whichever control has the focus, so the test shows that F1 works from
        // there and not only on the window itself.
        const auto seen = boxesDuring([&] { QTest::keyClick(window.focusWidget(), Qt::Key_F1); });
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_TRUE(seen[0].starts_with("遊び方|")) << seen[0];
        // Each piece is looked for on its own, so the wording around them may change, but dropping
        // one of these orders or keys from the help fails with its name.
        for (const char* told :
             {"看板塗装", "清掃", "悪霊退治", "仕入れる", "保存", "ゲーム終了", "ターン終了", "家宝",
              "５００００G", "家宝を買う", "意見箱", "特殊仕入れ", "Tab", "M：", "F1", "Shift+F10",
              "数を決めて品物を買います", "悪霊を追い払います", "Ctrl+0：拡大／縮小／元の大きさ"})
            EXPECT_NE(seen[0].find(told), std::string::npos) << "遊び方 tells of " << told;
        EXPECT_EQ(game->quits(), 0);
    }
}

TEST_F(HelpMenu, MouseAndKeysOpenTheMenuInEitherWindow) {
    // The order counts as well as the captions. 音楽 is expected checked because no test step has
    // muted the game yet.
    const std::vector<std::string> items{"遊び方", "[x] 音楽", "帳簿", "表示", "-", "バージョン情報"};
    for (const Window& w : windows) {
        SCOPED_TRACE(w.name);
        auto game = w.newGame ? newGame() : startGame();
        QWidget& window = w.window(*game);
        activate(window);
        QWidget* control = w.window(*game).findChild<QWidget*>(QString::fromLatin1(w.control));
        ASSERT_NE(control, nullptr);

        // The event goes to a button inside the window, so it must find its way from there to the
        // window's menu. It carries the point twice, within the button and on the screen, and the
        // second is where the menu should open.
        QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(4, 4),
                                     control->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(control, &rightClick);
        // The menu is read straight after sendEvent, so this relies on the menu opening without
        // holding up the caller until it closes.
        EXPECT_EQ(menuShown(), items) << "a right-click on a button";
        if (auto* menu = QApplication::activePopupWidget()) {
            EXPECT_EQ(menu->pos(), control->mapToGlobal(QPoint(4, 4)))
                << "the menu opens where it was clicked";
        }
        closeMenu();

        for (QKeyCombination keys :
             {QKeyCombination(Qt::Key_Menu), QKeyCombination(Qt::ShiftModifier, Qt::Key_F10)}) {
            SCOPED_TRACE(QKeySequence(keys).toString().toStdString());
            // Needed on each pass, because the menu closed just before may have held the keyboard.
            activate(window);
            QTest::keyClick(window.focusWidget(), keys.key(), keys.keyboardModifiers());
            EXPECT_EQ(menuShown(), items);
            closeMenu();
        }

        activate(window);
        QTest::keyClick(window.focusWidget(), Qt::Key_Menu);
        QAction* howTo = menuItem("遊び方");
        ASSERT_NE(howTo, nullptr);
        // The item is triggered directly, and the same timer closes the box, so a box that waits
        // for its answer cannot stall the test.
        const auto seen = boxesDuring([&] { howTo->trigger(); });
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_TRUE(seen[0].starts_with("遊び方|")) << "the menu's 遊び方 opens the same box as F1";
        EXPECT_EQ(game->quits(), 0);
    }
}

TEST_F(HelpMenu, MusicItemFollowsTheKeyMBothWays) {
    auto game = newGame();
    QWidget& shop = game->shop();
    // Opens the menu afresh and looks the item up again, so that no check rests on an item
    // outliving the menu it came from. The test goes through on, off by M in the menu, on by the
    // item, off by M in the shop.
    const auto openMenu = [&] {
        activate(shop);
        QTest::keyClick(shop.focusWidget(), Qt::Key_Menu);
        return menuItem("音楽");
    };

    QAction* music = openMenu();
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->isChecked()) << "the music plays";
    // Sent to the menu, not the shop, since an open popup takes the keyboard. The item is read
    // afterwards without reopening the menu, so its check must change in place.
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_M);
    EXPECT_FALSE(music->isChecked()) << "M in the open menu turns the music off, and its check with it";
    EXPECT_TRUE(game->muted());
    closeMenu();

    music = openMenu();
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->isChecked());
    music->trigger();
    EXPECT_TRUE(music->isChecked()) << "choosing 音楽 turns the music on";
    EXPECT_FALSE(game->muted());
    closeMenu();

    activate(shop);
    QTest::keyClick(shop.focusWidget(), Qt::Key_M);
    music = openMenu();
    ASSERT_NE(music, nullptr);
    EXPECT_FALSE(music->isChecked()) << "M in the shop turns it off, and the menu shows it";
    EXPECT_TRUE(game->muted());
    closeMenu();
    // The title's menu, opened by a right-click though the title is gone: the same check.
    QWidget* onTitle = game->onTitle("Command2");
    QContextMenuEvent rightClick(QContextMenuEvent::Mouse, QPoint(4, 4), onTitle->mapToGlobal(QPoint(4, 4)));
    QApplication::sendEvent(onTitle, &rightClick);
    ASSERT_NE(menuItem("音楽"), nullptr);
    EXPECT_FALSE(menuItem("音楽")->isChecked()) << "one music, one check, in both windows' menus";
    closeMenu();
}

TEST_F(HelpMenu, AboutTellsNameVersionLicenceAndTheSave) {
    auto game = newGame();
    activate(game->shop());
    QTest::keyClick(game->shop().focusWidget(), Qt::Key_Menu);
    QAction* about = menuItem("バージョン情報");
    ASSERT_NE(about, nullptr);
    const auto seen = boxesDuring([&] { about->trigger(); });
    ASSERT_EQ(seen.size(), 1u);
    // All pieces must be in the one box. The first spans the bar that boxesDuring puts between
    // title and text, so it also checks that the text begins with the name and version.
    for (const std::string& told :
         {std::string("バージョン情報|Pantrino 1.0.0"), std::string("MIT License"),
          std::string("保存ファイル：ｋｕｒ.dat（全角文字の名前）"), "場所：'" + saveFile().string() + "'"})
        EXPECT_NE(seen[0].find(told), std::string::npos) << seen[0] << "\ntells " << told;
}

// Inside single quotes a shell takes everything literally, $ and backticks too, except the single
// quote itself. That one is written by closing the quotes, adding an escaped quote and opening
// them again, so a'b becomes 'a'\''b'.
TEST(TerminalQuoted, APathReadsBackAsItIsInAShell) {
    const std::pair<const char*, const char*> paths[] = {
        {"/home/a/.local/share/pantrino/ｋｕｒ.dat", "'/home/a/.local/share/pantrino/ｋｕｒ.dat'"},
        {"/home/my games/ｋｕｒ.dat", "'/home/my games/ｋｕｒ.dat'"},
        {"/home/o'neil/ｋｕｒ.dat", "'/home/o'\\''neil/ｋｕｒ.dat'"},
        {"/tmp/$HOME`x`", "'/tmp/$HOME`x`'"},
    };
    for (auto [path, quoted] : paths)
        EXPECT_EQ(terminalQuoted(QString::fromUtf8(path)).toStdString(), quoted);
}

} // namespace
} // namespace pantrino::testing
