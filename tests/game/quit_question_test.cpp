// Ending the program with play that is not saved: ゲーム終了 and the shop's frame ask once, in a Yes/No box,
// whether to end without saving; with nothing to lose, or nothing that could be saved, they end at once.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "game_test.h"

namespace pantrino::testing {
namespace {

const std::string quitQuestion = "まだ保存していない変更があります。保存せずに終了しますか？";

using QuitQuestion = GameTest;

// A way out, answering each box with Yes or No; the questions asked, as "text|title".
using Leave = std::function<std::vector<std::string>(RealGame&, bool yes)>;

std::vector<std::string> pressEnd(RealGame& game, bool yes) {
    std::vector<std::string> asked;
    for (const Box& box :
         game.pressOnShop("Command7", [yes](const Box&) { return yes ? Reply::ok() : Reply::no(); }))
        asked.push_back((box.kind == Box::Kind::question ? "" : "not a question: ") + box.text + "|" +
                        box.title);
    return asked;
}

// The window system's close, which comes while no click is being handled: each box is answered as it comes.
std::vector<std::string> closeShop(RealGame& game, bool yes) {
    std::vector<std::string> asked;
    QTimer answering;
    QObject::connect(&answering, &QTimer::timeout, [&] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            asked.push_back(box->text().toStdString() + "|" + box->windowTitle().toStdString());
            box->button(yes ? QMessageBox::Yes : QMessageBox::No)->click();
        }
    });
    answering.start(5);
    game.shop().close();
    return asked;
}

const std::pair<const char*, Leave> ways[] = {{"ゲーム終了", pressEnd}, {"the shop's frame", closeShop}};

TEST_F(QuitQuestion, AskedOnlyWhenPlayThatCouldBeSavedIsNot) {
    struct Case {
        const char* name;
        std::function<void(RealGame&)> play;
        bool asks;
    };
    const auto press = [](const char* name) { return [name](RealGame& g) { g.pressOnShop(name); }; };
    const Case cases[] = {
        {"a new game, nothing done", [](RealGame&) {}, false},
        {"an order that changed the shop", press("Command2"), true},
        {"a day's end", press("Command4"), true},
        {"an order refused, which changes nothing",
         [](RealGame& g) {
             g.pressOnShop("Command2");
             g.pressOnShop("Command7", [](const Box&) { return Reply::no(); });
             g.pressOnShop("Command5");
             g.pressOnShop("Command2"); // the shop is already clean
         },
         false},
        {"a day's end, then saved",
         [](RealGame& g) {
             g.pressOnShop("Command4");
             g.pressOnShop("Command5");
         },
         false},
        {"saved, then an order",
         [](RealGame& g) {
             g.pressOnShop("Command5");
             g.pressOnShop("Command1");
         },
         true},
        {"the save question answered No",
         [](RealGame& g) {
             g.pressOnShop("Command3");
             g.pressOnShop("Command5", [](const Box&) { return Reply::no(); });
         },
         true},
        // What a trick does to the save button: the shop can no longer be saved.
        {"a day's end, then the save button gone",
         [](RealGame& g) {
             g.pressOnShop("Command4");
             g.parts().registry().find(Control::saveButton)->hide();
         },
         false},
    };
    for (const auto& [way, leave] : ways)
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(way) + ", " + c.name);
            auto game = newGame();
            c.play(*game);
            const auto asked = leave(*game, true);
            EXPECT_EQ(game->quits(), 1) << "はい, or no question, ends the program";
            EXPECT_EQ(game->state().text(Field::tuneRequest), "6") << "and stops the music";
            EXPECT_EQ(asked, c.asks ? std::vector<std::string>{quitQuestion + "|ゲーム終了"}
                                    : std::vector<std::string>{})
                << "asked once, or ended at once";
        }
}

TEST_F(QuitQuestion, NoReturnsToTheGameAsItWas) {
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        auto game = newGame();
        game->pressOnShop("Command4");
        const std::string day = game->state().text(Field::day), funds = game->state().text(Field::funds);
        EXPECT_EQ(leave(*game, false), std::vector<std::string>{quitQuestion + "|ゲーム終了"});
        EXPECT_EQ(game->quits(), 0);
        EXPECT_TRUE(game->shop().isVisible());
        EXPECT_EQ(game->state().text(Field::day), day);
        EXPECT_EQ(game->state().text(Field::funds), funds);
        EXPECT_NE(game->state().text(Field::tuneRequest), "6") << "the music goes on";
        game->pressOnShop("Command6", [](const Box&) { return Reply::type("0"); });
        EXPECT_EQ(game->value(Field::funds), std::stod(funds) - 500) << "the game takes orders again";
        EXPECT_EQ(leave(*game, true).size(), 1u) << "and asks again at the next try";
        EXPECT_EQ(game->quits(), 1);
    }
}

TEST_F(QuitQuestion, ContinuedGameEndsAtOnceUntilItChanges) {
    {
        auto game = newGame();
        game->pressOnShop("Command4");
        game->pressOnShop("Command5");
        pressEnd(*game, true);
    }
    auto game = startGame();
    game->pressOnTitle("Command1");
    ASSERT_TRUE(game->shop().isVisible());
    EXPECT_EQ(pressEnd(*game, false), std::vector<std::string>{})
        << "a game just continued has nothing to lose";
    EXPECT_EQ(game->quits(), 1);
    game->pressOnShop("Command2");
    EXPECT_EQ(pressEnd(*game, true).size(), 1u);
}

} // namespace
} // namespace pantrino::testing
