/*
 * Runs the title's orders against a scripted world that records messages and window changes, then
 * compares that record and the shop's fields with fixed expectations. Each case builds its own
 * state and world, so nothing carries over from one row to the next. Random draws are queued
 * before the order runs, which makes a new game's levels predictable.
 */
#include <gtest/gtest.h>

#include "shop/title_orders.h"
#include "tests/support/scripted_world.h"

namespace pantrino {
namespace {

using testing::ScriptedWorld;

// Expected once for every pick, whatever the difficulty; a hard pick adds a second message
// straight after it.
const std::string changed = "難易度を変更しました、ちなみに始めからでないと無効です";

TEST(TitleOrders, DifficultySetsPopularityWithItsMessages) {
    struct Case {
        std::vector<Difficulty> picks;
        const char* nink;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {{Difficulty::standard}, "0", {changed}},
        {{Difficulty::easy}, "100", {changed}},
        {{Difficulty::hard}, "-50", {changed, "あと、この難易度ではテストしていません"}},
        {{Difficulty::easy, Difficulty::hard},
         "-50",
         {changed, changed, "あと、この難易度ではテストしていません"}},
        {{Difficulty::hard, Difficulty::standard},
         "0",
         {changed, "あと、この難易度ではテストしていません", changed}},
    };
    for (const auto& c : cases) {
        // The loop variable is a reference into the array, so the pointer difference gives the
        // row's index; a copy would break this.
        SCOPED_TRACE("row " + std::to_string(&c - cases));
        ShopState state;
        ScriptedWorld world;
        // The picks share one state, so the last one decides the popularity while the messages
        // pile up: easy then hard ends at -50, not 50.
        for (Difficulty d : c.picks)
            chooseDifficulty(state, world, d);
        EXPECT_EQ(state.text(Field::popularity), c.nink);
        EXPECT_EQ(world.messages(), c.messages);
    }
}

TEST(TitleOrders, TricksShowFiveMessagesInOrder) {
    ScriptedWorld world;
    showTricks(world);
    const std::vector<std::string> expected{
        "桁外れにいい鯵味\u3000を仕入れると所持金が一気に増える、",
        "桁外れに印象に残る鯵味\u3000を仕入れると人気度が一気に増える",
        "この二つは特殊仕入れで仕入れられ保存できなくなる、使うときは少しずつ増やしていった方がいいと思う",
        "また、クリアしたあとや、どうしてもできないときにしよう",
        "今回は今までと内容を結構変えてみたけど、どうだったかな？（意外とまだ裏技しかみてない？）",
    };
    EXPECT_EQ(world.messages(), expected);
}

TEST(TitleOrders, NewGameDrawsLevelsThatSumToOneHundred) {
    ShopState state;
    ScriptedWorld world;
    // The first number of each pair is the draw. 7 becomes the cleanliness, 30 the signboard
    // paint, and the rest, 100 - 7 - 30 = 63, goes to spiritFree.
    world.drawInts({{7, 50}, {30, 50}});
    startNewGame(state, world);
    EXPECT_EQ(world.seen, (std::vector<std::string>{"show frmMain", "hide f0", "show F1", "hide frmMain"}));
    EXPECT_EQ(state.text(Field::cleanliness), "7");
    EXPECT_EQ(state.text(Field::signboardPaint), "30");
    EXPECT_EQ(state.text(Field::spiritFree), "63");
    EXPECT_EQ(state.text(Field::latestDraw), "30");
}

TEST(TitleOrders, NewGameLevelsStayInRangeForAnyDraw) {
    // Only the ends of the draw are tried, since they give the extreme remainders: 0 and 0 leave
    // 100, 49 and 49 leave 2.
    for (int sd : {0, 49}) {
        for (int td : {0, 49}) {
            SCOPED_TRACE("draws " + std::to_string(sd) + " and " + std::to_string(td));
            ShopState state;
            ScriptedWorld world;
            world.drawInts({{sd, 50}, {td, 50}});
            startNewGame(state, world);
            const double bd = state.valueOf(Field::spiritFree);
            EXPECT_GE(bd, 2);
            EXPECT_LE(bd, 100);
            EXPECT_EQ(state.valueOf(Field::cleanliness) + state.valueOf(Field::signboardPaint) + bd, 100);
        }
    }
}

} // namespace
} // namespace pantrino
