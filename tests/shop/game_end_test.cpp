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
    const std::string question = "ask: まだ保存していない変更があります。保存せずに終了しますか？|ゲーム終了";
    struct Case {
        bool unsaved;
        std::deque<bool> answers;
        bool ends;
        std::vector<std::string> seen;
    };
    const Case cases[] = {
        {false, {}, true, {}},
        {true, {true}, true, {question}},
        {true, {false}, false, {question}},
    };
    for (const Case& c : cases) {
        ScriptedWorld world;
        world.yesNo = c.answers;
        EXPECT_EQ(agreesToEnd(c.unsaved, world), c.ends);
        EXPECT_EQ(world.seen, c.seen);
    }
}

} // namespace
} // namespace pantrino
