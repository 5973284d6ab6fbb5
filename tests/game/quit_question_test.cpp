// Ending the program with play that is not saved: ゲーム終了 and the shop's frame ask once whether to save
// and end (the default), end without saving, or stay; with nothing to lose, or nothing that could be saved,
// they end at once.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include "game_test.h"

namespace pantrino::testing {
namespace {

const std::string quitQuestion = "まだ保存していない変更があります。保存してから終了しますか？";
const std::string saveAndEnd = "保存して終了", endWithoutSaving = "保存せずに終了", stay = "キャンセル";

using QuitQuestion = GameTest;

// A way out, answering each box as it comes.
using Leave = std::function<std::vector<Box>(RealGame&, BoxPlayer::Answerer)>;

// The answerer is used only if a box appears, so callers pass one even where they expect the
// program to end without asking.
std::vector<Box> pressEnd(RealGame& game, BoxPlayer::Answerer answer) {
    return game.pressOnShop("Command7", std::move(answer));
}

// The window system's close, which comes while no click is being handled.
std::vector<Box> closeShop(RealGame& game, BoxPlayer::Answerer answer) {
    return game.player().during([&] { game.shop().close(); }, std::move(answer));
}

// Tests that loop over these expect the same outcome from both ways. The first member goes into
// SCOPED_TRACE, so a failure names the way that broke.
const std::pair<const char*, Leave> ways[] = {{"ゲーム終了", pressEnd}, {"the shop's frame", closeShop}};

// The caption is captured by value because the answerer outlives this call. It gives the same
// answer to every box, so an unexpected second box is answered too and then shows up in the list
// the test compares.
BoxPlayer::Answerer choosing(std::string caption) {
    return [caption](const Box&) { return Reply::choose(caption); };
}

// The boxes as "text|title".
std::vector<std::string> asked(const std::vector<Box>& boxes) {
    std::vector<std::string> out;
    // A box of another kind gets a prefix, so a plain message carrying the question's words still
    // fails the comparison.
    for (const Box& box : boxes)
        out.push_back((box.kind == Box::Kind::question ? "" : "not a question: ") + box.text + "|" +
                      box.title);
    return out;
}

// Runs eight cases through both ways of leaving, sixteen fresh games in all. Each play ends with
// or without unsaved changes that could be saved, and leaving must then ask exactly once or not at
// all.
TEST_F(QuitQuestion, AskedOnlyWhenPlayThatCouldBeSavedIsNot) {
    struct Case {
        const char* name;
        std::function<void(RealGame&)> play;
        bool asks;
    };
    // The returned lambda keeps only the pointer, so pass string literals or other names that
    // outlive the case table.
    const auto press = [](const char* name) { return [name](RealGame& g) { g.pressOnShop(name); }; };
    const Case cases[] = {
        {"a new game, nothing done", [](RealGame&) {}, false},
        {"an order that changed the shop", press("Command2"), true},
        {"a day's end", press("Command4"), true},
        {"an order refused, which changes nothing",
         [](RealGame& g) {
             // The first cleaning makes a change, staying keeps the game running with it, and the
             // save clears it. Only the refused cleaning follows the save, so a question at the
             // end would mean that a refused order counted as a change.
             g.pressOnShop("Command2");
             g.pressOnShop("Command7", choosing(stay));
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
             // Command5 asks before it saves. Answered No, it must leave the order before it
             // counted as unsaved.
             g.pressOnShop("Command3");
             g.pressOnShop("Command5", [](const Box&) { return Reply::no(); });
         },
         true},
        // What a trick does to the save button: the shop can no longer be saved.
        {"a day's end, then the save button gone",
         [](RealGame& g) {
             // A day's end alone brings the question, as an earlier case expects, so its absence
             // here has to come from the hidden button.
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
            // One answer serves both outcomes: if the question comes, the game ends without
            // saving, and if not, the answer goes unused. Either way the count of quits must be 1.
            const auto boxes = leave(*game, choosing(endWithoutSaving));
            EXPECT_EQ(game->quits(), 1) << "保存せずに終了, or no question, ends the program";
            EXPECT_EQ(game->state().text(Field::tuneRequest), "6") << "and stops the music";
            EXPECT_EQ(asked(boxes), c.asks ? std::vector<std::string>{quitQuestion + "|ゲーム終了"}
                                           : std::vector<std::string>{})
                << "asked once, or ended at once";
            // The EXPECT above lets the test run on after a mismatch, so an empty list has to be
            // kept away from boxes[0].
            if (c.asks && !boxes.empty()) {
                // With exactly three buttons and each of the three captions found among them,
                // there is no room for another choice.
                EXPECT_EQ(boxes[0].buttons.size(), 3u);
                for (const std::string& button : {saveAndEnd, endWithoutSaving, stay})
                    EXPECT_NE(std::find(boxes[0].buttons.begin(), boxes[0].buttons.end(), button),
                              boxes[0].buttons.end())
                        << "offers " << button;
                EXPECT_EQ(boxes[0].defaultButton, saveAndEnd) << "Return saves and ends";
                EXPECT_EQ(boxes[0].escapeButton, stay) << "Escape stays";
            }
        }
}

// Plays two runs on one save file: the first ends by saving, the second continues from it and must
// show the same day and funds. Return must do the same as pressing the button, because it is the
// default.
TEST_F(QuitQuestion, SaveAndEndSavesAsTheSaveButtonDoes) {
    for (const auto& [way, leave] : ways)
        for (const Reply& reply : {Reply::choose(saveAndEnd), Reply::keys(Qt::Key_Return)}) {
            SCOPED_TRACE(std::string(way) + (reply.button ? ", pressed" : ", Return"));
            // Declared outside the block because the first game is destroyed at its end, before
            // the second one starts.
            std::string day, funds;
            {
                auto game = newGame();
                game->pressOnShop("Command4");
                game->pressOnShop("Command2");
                day = game->state().text(Field::day);
                funds = game->state().text(Field::funds);
                const auto boxes = leave(*game, [reply](const Box&) { return reply; });
                // The same reply would go to any further box, so a separate save confirmation
                // would be answered and then fail this one-entry comparison.
                EXPECT_EQ(asked(boxes), std::vector<std::string>{quitQuestion + "|ゲーム終了"})
                    << "one question: the answer is the save's Yes";
                EXPECT_EQ(game->quits(), 1);
                EXPECT_EQ(game->state().text(Field::tuneRequest), "6");
            }
            auto game = startGame();
            EXPECT_EQ(said(game->pressOnTitle("Command1")), std::vector<std::string>{});
            EXPECT_EQ(game->state().text(Field::day), day) << "the next run continues where this one ended";
            EXPECT_EQ(game->state().text(Field::funds), funds);
            EXPECT_EQ(asked(pressEnd(*game, choosing(stay))), std::vector<std::string>{})
                << "and has nothing unsaved";
            // Left in place, this file could let the next round continue even if that round's own
            // save had written nothing.
            std::filesystem::remove(saveFile());
        }
}

// One game serves both ways, since a failed save must leave it running. The second way asks again
// because the day's end is still unsaved, and the count of quits stays 0 across both.
TEST_F(QuitQuestion, SaveThatFailsSaysSoAndTheGameGoesOn) {
    auto game = newGame();
    game->pressOnShop("Command4");
    // A folder where the save should be: the file cannot be written there.
    std::filesystem::create_directory(saveFile());
    for (const auto& [way, leave] : ways) {
        SCOPED_TRACE(way);
        const auto boxes = leave(*game, [](const Box& box) {
            return box.kind == Box::Kind::question ? Reply::choose(saveAndEnd) : Reply::ok();
        });
        EXPECT_EQ(asked(boxes), (std::vector<std::string>{quitQuestion + "|ゲーム終了",
                                                          "not a question: 保存できませんでした|Pantrino"}));
        EXPECT_EQ(game->quits(), 0);
        EXPECT_TRUE(game->shop().isVisible());
        EXPECT_NE(game->state().text(Field::tuneRequest), "6") << "the music goes on";
    }
}

TEST_F(QuitQuestion, CancelReturnsToTheGameAsItWas) {
    for (const auto& [way, leave] : ways)
        for (const Reply& reply : {Reply::choose(stay), Reply::keys(Qt::Key_Escape)}) {
            SCOPED_TRACE(std::string(way) + (reply.button ? ", pressed" : ", Escape"));
            auto game = newGame();
            game->pressOnShop("Command4");
            // Copies taken before leaving, so the checks below compare with the values from before
            // the question.
            const std::string day = game->state().text(Field::day), funds = game->state().text(Field::funds);
            EXPECT_EQ(asked(leave(*game, [reply](const Box&) { return reply; })),
                      std::vector<std::string>{quitQuestion + "|ゲーム終了"});
            EXPECT_EQ(game->quits(), 0);
            EXPECT_TRUE(game->shop().isVisible());
            EXPECT_EQ(game->state().text(Field::day), day);
            EXPECT_EQ(game->state().text(Field::funds), funds);
            // No step so far has saved, so a file here could only come from the cancelled
            // question.
            EXPECT_FALSE(std::filesystem::exists(saveFile())) << "nothing is saved";
            EXPECT_NE(game->state().text(Field::tuneRequest), "6") << "the music goes on";
            // Even with 0 typed in, this order is expected to cost 500: funds of 3000 would have
            // to read 2500 afterwards.
            game->pressOnShop("Command6", [](const Box&) { return Reply::type("0"); });
            EXPECT_EQ(game->value(Field::funds), std::stod(funds) - 500) << "the game takes orders again";
            // Exactly one box also shows that staying did not mark the play as saved.
            EXPECT_EQ(leave(*game, choosing(endWithoutSaving)).size(), 1u)
                << "and asks again at the next try";
            EXPECT_EQ(game->quits(), 1);
        }
}

TEST_F(QuitQuestion, ContinuedGameEndsAtOnceUntilItChanges) {
    {
        // The first run only leaves a save file behind for the second to continue from.
        auto game = newGame();
        game->pressOnShop("Command4");
        game->pressOnShop("Command5");
        pressEnd(*game, choosing(endWithoutSaving));
    }
    auto game = startGame();
    game->pressOnTitle("Command1");
    ASSERT_TRUE(game->shop().isVisible());
    EXPECT_EQ(asked(pressEnd(*game, choosing(stay))), std::vector<std::string>{})
        << "a game just continued has nothing to lose";
    EXPECT_EQ(game->quits(), 1);
    // Quitting in these tests only raises a counter, so the same game can still take an order
    // after the end above, and that change must bring the question back.
    game->pressOnShop("Command2");
    EXPECT_EQ(pressEnd(*game, choosing(endWithoutSaving)).size(), 1u);
}

} // namespace
} // namespace pantrino::testing
