#pragma once

#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "real_game.h"
#include "tests/savefile/temp_folder.h"

namespace pantrino::testing {

// A test with a save slot of its own; each game it starts is one run of the program.
class GameTest : public ::testing::Test {
  protected:
    std::filesystem::path saveFile() const { return folder_.path() / "ｋｕｒ.dat"; }
    std::unique_ptr<RealGame> startGame(std::uint64_t seed = 1) {
        return std::make_unique<RealGame>(saveFile(), seed, &settings_);
    }
    // 始めから, with no message; the shop is then up.
    std::unique_ptr<RealGame> newGame(std::uint64_t seed = 1) {
        auto game = startGame(seed);
        EXPECT_EQ(said(game->pressOnTitle("Command2")), std::vector<std::string>{});
        EXPECT_TRUE(game->shop().isVisible());
        return game;
    }

    // What the settings file keeps between the test's runs, in memory.
    Settings settings_;

  private:
    TempFolder folder_;
};

} // namespace pantrino::testing
