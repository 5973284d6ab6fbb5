/*
 * Drives the title, shop and music windows of a game held in a WindowFixture and compares what
 * they show with the fields of its state. The default fixture comes with the start-up done;
 * StartUp::waiting leaves it for the test to bring about. Tests that need a beat call tick()
 * themselves, the first of which makes the music window, and move the playing time with the
 * fixture's clock, so exact texts can be expected.
 */
#include <gtest/gtest.h>

#include <functional>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QWindow>

#include "music_window/frm_main.h"
#include "tests/support/window_fixture.h"
#include "windows/title_window.h"

namespace pantrino {
namespace {

using testing::WindowFixture;

TEST(StartUp, TitleShownShopHiddenGeneratorSeededOnce) {
    WindowFixture f;
    EXPECT_TRUE(f.game->title().isVisible());
    EXPECT_EQ(f.game->title().windowTitle(), QStringLiteral("タイトル"));
    EXPECT_FALSE(f.shop->isVisible());
    EXPECT_EQ(f.script.seeded, 1);
    EXPECT_TRUE(f.game->timer1().isActive());
    EXPECT_EQ(f.game->timer1().interval(), 1);
}

// The shop's widgets and Timer1 wait for the title's first paint, and are made at once when something
// needs them sooner.
TEST(StartUp, TheShopIsMadeAfterTheTitlesFirstPaintOrWhenNeededFirst) {
    {
        WindowFixture f(WindowFixture::StartUp::waiting);
        EXPECT_EQ(f.shop->control("kane"), nullptr);
        EXPECT_FALSE(f.game->timer1().isActive());
        f.game->state().set(Field::funds, 1234); // before its label exists
        // Null until the title has a native window, hence the assertion before the loop uses it.
        QWindow* title = f.game->title().windowHandle();
        ASSERT_NE(title, nullptr);
        QElapsedTimer waited;
        waited.start();
        // The expose arrives only through the event loop; the 5000 ms limit turns a window that is
        // never exposed into a failed assertion instead of a hang.
        while (!title->isExposed() && waited.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        ASSERT_TRUE(title->isExposed());
        QCoreApplication::processEvents(); // what the expose posted
        // Timer1 started: it runs, or on a slow machine its one beat came already and made the music window.
        EXPECT_TRUE(f.game->timer1().isActive() || f.game->musicWindow());
        EXPECT_EQ(f.labelText("kane"), QStringLiteral("1234"));
        // The first text shows that a new label takes the value already in the state, this one
        // that it follows later writes.
        f.game->state().set(Field::funds, 99);
        EXPECT_EQ(f.labelText("kane"), QStringLiteral("99"));
    }
    const std::function<void(Game&)> firstNeeds[] = {
        [](Game& game) { game.title().click(Control::newGameButton); }, // a new game from the title
        [](Game& game) { game.shop().show(); },
    };
    for (const auto& need : firstNeeds) {
        WindowFixture f(WindowFixture::StartUp::waiting);
        f.script.drawInts({{10, 50}, {20, 50}});
        need(*f.game);
        EXPECT_TRUE(f.game->timer1().isActive());
        ASSERT_NE(f.shop->control("kane"), nullptr);
        // Compared with the state, not a fixed amount, so the same check serves both needs.
        EXPECT_EQ(f.labelText("kane"), QString::fromStdString(f.game->state().text(Field::funds)));
        f.game->finishStartUp(); // once only: the board keeps its one set of labels
        // Counted with findChildren because a lookup of one control would not reveal a second
        // label of the same name.
        EXPECT_EQ(f.shop->findChildren<QWidget*>(QStringLiteral("kane")).size(), 1);
    }
}

TEST(StartUp, FirstTickMakesTheHiddenMusicWindowWhichStartsTheMainTune) {
    WindowFixture f;
    EXPECT_EQ(f.game->musicWindow(), nullptr);
    f.game->tick();
    ASSERT_NE(f.game->musicWindow(), nullptr);
    EXPECT_FALSE(f.game->musicWindow()->isVisible());
    // The whole list is compared, so an extra or reordered command fails too; the close goes out
    // first, before anything was opened.
    EXPECT_EQ(f.commands.sent,
              (std::vector<std::string>{"close MIDI notify", "open 01NATSUNOKOMACHI.mid alias MIDI",
                                        "play MIDI notify"}));
    f.game->tick();
    EXPECT_EQ(f.game->state().text(Field::statusMirror), f.game->musicWindow()->statusText().toStdString());
    EXPECT_EQ(f.labelText("ot"), f.game->musicWindow()->statusText());
}

// After its one beat the shop's timer rests; ot still reads what a copy every millisecond would have left.
TEST(StartUp, OtReadsTheMusicWindowsLineAsTheClockHasItWithoutABeat) {
    WindowFixture f;
    f.game->tick();
    EXPECT_FALSE(f.game->timer1().isActive());
    // No tick follows, so the 250 in both texts can only come from reading the clock when asked.
    f.clock.advance(250);
    EXPECT_EQ(f.game->state().text(Field::statusMirror), "ただいま250(ms)演奏中！(1回目)");
    EXPECT_EQ(f.labelText("ot"), QStringLiteral("ただいま250(ms)演奏中！(1回目)"));
    f.clock.advance(5);
    EXPECT_EQ(f.game->state().text(Field::statusMirror), f.game->musicWindow()->statusText().toStdString());
}

TEST(StartUp, FreshStatusBoard) {
    WindowFixture f;
    const std::pair<const char*, const char*> board[] = {
        {"tks", "1"},       {"kane", "2000"},   {"sys", "1000"},    {"rks", "0"},
        {"Label2", "日数"}, {"Label1", "資金"}, {"Label5", "品数"}, {"Label4", "売数"}};
    for (auto [name, text] : board)
        EXPECT_EQ(f.labelText(name), QString::fromUtf8(text)) << name;
}

TEST(StartUp, LabelsFollowEveryWriteHiddenOnesToo) {
    WindowFixture f;
    f.game->state().set(Field::funds, -950);
    // Written to a hidden label, with a fraction that must survive into its text.
    f.game->state().set(Field::spiritFree, 12.5);
    EXPECT_EQ(f.labelText("kane"), QStringLiteral("-950"));
    EXPECT_EQ(f.labelText("bd"), QStringLiteral("12.5"));
}

TEST(TitleWindow, DifficultyButtonsWriteThePopularityOfTheShop) {
    WindowFixture f;
    f.game->title().click(Control::easyButton);
    f.game->title().click(Control::hardButton);
    // The later click decides: hard after easy leaves -50.
    EXPECT_EQ(f.game->state().text(Field::popularity), "-50");
    EXPECT_EQ(f.labelText("nink"), QStringLiteral("-50"));
    EXPECT_EQ(f.script.messages().size(), 3u);
}

TEST(TitleWindow, TricksButtonIsOutOfSightAtTheFirstSize) {
    WindowFixture f;
    QWidget* tricks = f.game->title().control("Command4");
    ASSERT_NE(tricks, nullptr);
    // The top is measured inside the title, so at or past its height the button lies below the
    // visible area. The click still reaches it, as it goes by the control and not by a mouse
    // position.
    EXPECT_GE(tricks->geometry().top(), f.game->title().height());
    f.game->title().click(Control::tricksButton);
    EXPECT_EQ(f.script.messages().size(), 5u);
}

TEST(TitleWindow, NewGameOpensTheShopForGood) {
    WindowFixture f;
    // Makes the music window, which the visibility check below dereferences.
    f.game->tick();
    f.script.drawInts({{10, 50}, {20, 50}});
    f.game->title().click(Control::newGameButton);
    EXPECT_FALSE(f.game->title().isVisible());
    EXPECT_TRUE(f.shop->isVisible());
    EXPECT_FALSE(f.game->musicWindow()->isVisible());
    EXPECT_EQ(f.game->state().text(Field::spiritFree), "70");
    EXPECT_EQ(f.shop->windowTitle(), QStringLiteral("Pantrino"));
}

TEST(ShopWindow, GameEndAsksForTheStopAndEnds) {
    WindowFixture f;
    f.game->tick();
    qobject_cast<QPushButton*>(f.shop->control("Command7"))->click();
    EXPECT_EQ(f.game->state().text(Field::tuneRequest), "6");
    EXPECT_EQ(f.quits, 1);
}

TEST(ShopWindow, ClosingEitherWindowEndsLikeGameEnd) {
    WindowFixture f;
    f.game->title().close();
    EXPECT_EQ(f.quits, 1);
    EXPECT_EQ(f.game->state().text(Field::tuneRequest), "6");
    f.shop->close();
    // Quits are counted and do not stop the test, so the second close can be tried on the same
    // game.
    EXPECT_EQ(f.quits, 2);
}

TEST(ShopWindow, OrderButtonsStartTheirOrders) {
    WindowFixture f;
    f.game->state().setText(Field::cleanliness, "10");
    qobject_cast<QPushButton*>(f.shop->control("Command2"))->click();
    // A fresh game has 2000, so 1500 shows that the order took 500.
    EXPECT_EQ(f.labelText("kane"), QStringLiteral("1500"));
    // The shop itself is hidden here, so isVisible would be false for all its children;
    // isVisibleTo asks whether sp would show along with the shop.
    EXPECT_TRUE(f.shop->control("sp")->isVisibleTo(f.shop));
}

TEST(ShopWindow, FocusOrderFollowsTheTabIndexes) {
    WindowFixture f;
    const char* order[] = {"Command1", "Command2", "Command3", "Command4", "Command5",
                           "Command6", "toks",     "kahok",    "Command7"};
    // The next control that takes the focus by Tab.
    auto nextTabStop = [](QWidget* w) {
        // Steps at least once, so the starting control is not its own answer, and passes over
        // labels and other widgets without the Tab bit in their focus policy.
        do
            w = w->nextInFocusChain();
        while (!(w->focusPolicy() & Qt::TabFocus));
        return w;
    };
    // Nine names make eight neighbouring pairs; the wrap from Command7 back to the start is not
    // checked.
    for (std::size_t i = 0; i + 1 < std::size(order); ++i)
        EXPECT_EQ(nextTabStop(f.shop->control(order[i])), f.shop->control(order[i + 1])) << order[i];
}

} // namespace
} // namespace pantrino
