#include <gtest/gtest.h>

#include "game_end.h"
#include "scripted_world.h"

namespace pantrino {
namespace {

using testing::ScriptedWorld;

TEST(GameEnd, AsksForTheStop) {
    ShopState state;
    ScriptedWorld world;
    endGame(state, world);
    EXPECT_EQ(state.text(Field::oh), "6");
    EXPECT_EQ(world.seen, std::vector<std::string>{"show frmMain"});
}

} // namespace
} // namespace pantrino
