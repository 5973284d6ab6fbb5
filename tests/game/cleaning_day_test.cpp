// A new game, 清掃, ターン終了: the day's end as the state and the status board show it.

#include <cmath>

#include "game_test.h"
#include "shop/number_text.h"

namespace pantrino::testing {
namespace {

using CleaningDay = GameTest;

// Both ends count and a fraction fails: for 0 to 19, the values 0, 7 and 19 pass, while 7.5 and 20
// do not. The tests can check a random draw this way without knowing which number the seed gives.
bool wholeIn(double v, double low, double high) {
    return v == std::floor(v) && low <= v && v <= high;
}

TEST_F(CleaningDay, TheDaysEndDecaysSellsAndShowsItOnTheBoard) {
    for (std::uint64_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        auto game = newGame(seed);
        // Read before the first press, since the day's end overwrites both values and the checks
        // below need what they were.
        const double td0 = game->value(Field::signboardPaint), bd0 = game->value(Field::spiritFree);

        EXPECT_EQ(said(game->pressOnShop("Command2")), std::vector<std::string>{})
            << "清掃 succeeds without a message";
        EXPECT_EQ(game->value(Field::cleanliness), 100);
        EXPECT_EQ(game->value(Field::funds), 1500) << "清掃 costs 500 G";

        EXPECT_EQ(said(game->pressOnShop("Command4")), std::vector<std::string>{})
            << "the first day's end of a clean shop brings no message";
        EXPECT_EQ(game->value(Field::day), 2);
        EXPECT_EQ(game->value(Field::heirloom), 0);
        // 清掃 has just set cleanliness to 100, so what is missing from 100 is the first draw; the
        // paint has to be measured from its own start.
        const double r1 = 100 - game->value(Field::cleanliness),
                     r2 = td0 - game->value(Field::signboardPaint);
        EXPECT_TRUE(wholeIn(r1, 0, 19)) << "cleanliness falls by the day's first draw, by " << r1;
        EXPECT_TRUE(wholeIn(r2, 0, 19)) << "the signboard fades by the second draw, by " << r2;
        // With 50 before and draws of 12 and 15 this gives 50 + 27 - 40 = 37; with 20 before and
        // two draws of 5 it would be -10, and is held at 0.
        EXPECT_EQ(game->value(Field::spiritFree), std::max(0.0, bd0 + r1 + r2 - 40))
            << "the spirits gather: both draws - 40";
        // Sales come from the levels after the decay. A sum of 180 sells 80 goods, and a sum of
        // 100 or less sells none.
        const double sold =
            std::max(0.0, game->value(Field::cleanliness) + game->value(Field::spiritFree) +
                              game->value(Field::signboardPaint) + game->value(Field::popularity) - 100);
        EXPECT_EQ(game->value(Field::goodsSold), sold);
        // With 80 sold: 2000 - 500 - 50 + 480 = 1930 G.
        EXPECT_EQ(game->value(Field::funds), 2000 - 500 - 50 + 6 * sold)
            << "upkeep 50 G, 6 G for each good sold";
        EXPECT_EQ(game->value(Field::stock), 1000 - sold);

        EXPECT_EQ(game->labelText("tks"), "2");
        EXPECT_EQ(game->labelText("kane"), textOf(1450 + 6 * sold));
        EXPECT_EQ(game->labelText("sys"), textOf(1000 - sold));
        EXPECT_EQ(game->labelText("rks"), textOf(sold));
    }
}

} // namespace
} // namespace pantrino::testing
