/*
 * Checks the two parts of leaving the game: howToEnd settles the answer, asking through the world
 * only when play is unsaved, and endGame shows frmMain and leaves its request in tuneRequest.
 */
#include <gtest/gtest.h>

#include "shop/game_end.h"
#include "tests/support/scripted_world.h"

namespace pantrino {
namespace {

using testing::ScriptedWorld;

TEST(GameEnd, AsksForTheStop) {
    ShopState state;
    ScriptedWorld world;
    endGame(state, world);
    EXPECT_EQ(state.text(Field::tuneRequest), "6");
    EXPECT_EQ(world.seen, std::vector<std::string>{"show frmMain"});
}

TEST(GameEnd, AsksOnlyWhenPlayIsUnsaved) {
    const std::string question =
        "end: まだ保存していない変更があります。保存してから終了しますか？|ゲーム終了";
    struct Case {
        bool unsaved;
        std::deque<EndAnswer> answers;
        EndAnswer answer;
        std::vector<std::string> seen;
    };
    // With nothing unsaved, no answer is queued and none is needed: the result is
    // endWithoutSaving. In the other rows the queued answer comes back unchanged.
    const Case cases[] = {
        {false, {}, EndAnswer::endWithoutSaving, {}},
        {true, {EndAnswer::saveAndEnd}, EndAnswer::saveAndEnd, {question}},
        {true, {EndAnswer::endWithoutSaving}, EndAnswer::endWithoutSaving, {question}},
        {true, {EndAnswer::stay}, EndAnswer::stay, {question}},
    };
    for (const Case& c : cases) {
        ScriptedWorld world;
        world.endAnswers = c.answers;
        EXPECT_EQ(howToEnd(c.unsaved, world), c.answer);
        EXPECT_EQ(world.seen, c.seen);
    }
}

} // namespace
} // namespace pantrino
