/*
 * Plays days through endDay with two fixed draws and checks the sums that follow: wear of the
 * three levels, neglect penalties, goods sold, income, stock and popularity. The rows of a table
 * share the fixture, so each loop replaces the state before it sets its fields, while the two-day
 * test keeps it to carry results over. Heirloom and popularity are sometimes set only to keep the
 * story or the sales out of the figures. Funds start at 2000 and lose 50 each day, hence the many
 * 1950s.
 */
#include <gtest/gtest.h>

#include "shop/day_end.h"
#include "tests/support/scripted_world.h"

namespace pantrino {
namespace {

using testing::ScriptedWorld;
using testing::setFields;

const char* const dirt = "店の汚れがモンスター化した！！（－１０００G）";
const char* const sign = "看板がいつの間にか壊れていた・・・。（－１０００G）";
const char* const spirits = "店にいた悪霊がモンスターを連れてきた！！（－１０００G）";
const char* const outOfStock = "品揃えが悪いことで評判が一気に悪くなった";

struct DayEndTest : ::testing::Test {
    ShopState state;
    ScriptedWorld world;

    // The order matters: r1 comes off cleanliness and r2 off the signboard. Both count for the
    // spirits, which change by r1 + r2 - 40 and so lose at least 2 a day, even with two draws of
    // 19.
    void endDayWith(int r1, int r2) {
        world.drawInts({{r1, 20}, {r2, 20}});
        endDay(state, world);
    }
};

TEST_F(DayEndTest, FirstDayOfANewGame) {
    setFields(state, {{Field::cleanliness, "30"}, {Field::signboardPaint, "20"}, {Field::spiritFree, "50"}});
    endDayWith(5, 7);
    // sd 30-5, td 20-7, bd 50+5+7-40; sold 25+13+22-100 < 1.
    EXPECT_EQ(state.text(Field::day), "2");
    EXPECT_EQ(state.text(Field::cleanliness), "25");
    EXPECT_EQ(state.text(Field::signboardPaint), "13");
    EXPECT_EQ(state.text(Field::spiritFree), "22");
    EXPECT_EQ(state.text(Field::goodsSold), "0");
    EXPECT_EQ(state.text(Field::funds), "1950");
    EXPECT_EQ(state.text(Field::stock), "1000");
    EXPECT_EQ(state.text(Field::latestDraw), "7");
    EXPECT_TRUE(world.seen.empty());
}

// The decay takes off a whole 1 without stopping at zero, so 0.5 becomes -0.5, while 0 and -3
// stay.
TEST_F(DayEndTest, PopularityDecaysOnlyWhenAboveZero) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0"}, {"-3", "-3"}, {"0.5", "-0.5"}, {"10", "9"}};
    for (auto [before, after] : cases) {
        state = ShopState();
        state.setText(Field::popularity, before);
        endDayWith(0, 0);
        EXPECT_EQ(state.text(Field::popularity), after) << before;
    }
}

TEST_F(DayEndTest, NeglectPenaltiesFireBelowMinusFifty) {
    // A level is judged after the day's change and must be below -50: cleanliness at -50 stays
    // with a draw of 0, but a draw of 1 makes it -51, which costs 1000 and resets it to 0.
    // Penalties add up: 2000 - 50 - 3000 = -1050.
    struct Case {
        const char* sd;
        const char* td;
        const char* bd;
        int r1, r2;
        std::vector<std::string> seen;
        const char* kane;
        const char* sdAfter;
        const char* tdAfter;
        const char* bdAfter;
    };
    // bd changes by r1 + r2 - 40, sd by -r1, td by -r2.
    const Case cases[] = {
        {"-50", "0", "50", 0, 0, {}, "1950", "-50", "0", "10"},
        {"-50", "0", "50", 1, 0, {"show sh", std::string("message: ") + dirt}, "950", "0", "0", "11"},
        {"0", "-49", "50", 0, 2, {"show th", std::string("message: ") + sign}, "950", "0", "0", "12"},
        {"0", "0", "-11", 0, 0, {"show bh", std::string("message: ") + spirits}, "950", "0", "0", "0"},
        {"0", "0", "-10", 0, 0, {}, "1950", "0", "0", "-50"},
        {"-60",
         "-60",
         "-20",
         0,
         0,
         {"show sh", std::string("message: ") + dirt, "show th", std::string("message: ") + sign, "show bh",
          std::string("message: ") + spirits},
         "-1050",
         "0",
         "0",
         "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("sd ") + c.sd + ", td " + c.td + ", bd " + c.bd);
        state = ShopState();
        world = ScriptedWorld();
        // With the heirloom at 0, the row that ends at -1050 would set off the forced sale, which
        // changes the day, the heirloom and the funds.
        setFields(state, {{Field::cleanliness, c.sd},
                          {Field::signboardPaint, c.td},
                          {Field::spiritFree, c.bd},
                          {Field::heirloom, "1"},
                          {Field::popularity, "-1000"}});
        endDayWith(c.r1, c.r2);
        EXPECT_EQ(world.seen, c.seen) << c.sd << " " << c.td << " " << c.bd;
        EXPECT_EQ(state.text(Field::cleanliness), c.sdAfter);
        EXPECT_EQ(state.text(Field::signboardPaint), c.tdAfter);
        EXPECT_EQ(state.text(Field::spiritFree), c.bdAfter);
        // No sales at this popularity: only the charges move the funds.
        EXPECT_EQ(state.text(Field::funds), c.kane);
    }
}

TEST_F(DayEndTest, PenaltyFundsAreChargedBeforeTheirMessage) {
    setFields(state, {{Field::cleanliness, "-60"}, {Field::heirloom, "1"}});
    // Reads the funds at the moment of the message, since a check after endDay could not tell
    // which came first. Each message overwrites the reading, so the setup allows only one: the
    // signboard ends at -19 and the spirits at -21, both above the limit. The call to the base
    // keeps the usual record.
    struct Probe : ScriptedWorld {
        ShopState* s = nullptr;
        std::string kaneAtMessage;
        void message(std::string_view t) override {
            kaneAtMessage = s->text(Field::funds);
            ScriptedWorld::message(t);
        }
    } probe;
    probe.s = &state;
    probe.drawInts({{0, 20}, {19, 20}});
    endDay(state, probe);
    EXPECT_EQ(probe.kaneAtMessage, "950");
}

TEST_F(DayEndTest, LevelsAreCappedAtOneHundred) {
    setFields(state,
              {{Field::cleanliness, "150"}, {Field::signboardPaint, "120"}, {Field::spiritFree, "130"}});
    // The cap comes after the day's change: 120 - 19 = 101 becomes 100, whereas capping first
    // would leave 81.
    endDayWith(19, 19);
    EXPECT_EQ(state.text(Field::cleanliness), "100");
    EXPECT_EQ(state.text(Field::signboardPaint), "100");
    EXPECT_EQ(state.text(Field::spiritFree), "100");
}

TEST_F(DayEndTest, GoodsSoldAndIncome) {
    // Goods sold are the three levels plus popularity, less 100 while the heirloom is 0, and bring
    // 6 G each: 60 + 60 + 60 - 100 = 80, so 1950 + 480 = 2430. With a stock below 1 the 180 are
    // still recorded, but nothing is earned, stock becomes 0 and popularity drops by 40.
    struct Case {
        const char* itks;
        const char* sys;
        const char* nink;
        const char* rks;
        const char* kane;
        const char* sysAfter;
        const char* ninkAfter;
        bool outOfStockMessage;
    };
    // Levels after the day: sd 60, td 60, bd 60 (draws 0, 0, bd 100 - 40).
    const Case cases[] = {
        {"0", "1000", "0", "80", "2430", "920", "0", false}, // 180 - 100 for the heirloom
        {"1", "1000", "0", "180", "3030", "820", "0", false},
        {"0", "1000", "-80.5", "0", "1950", "1000", "-80.5", false}, // -0.5 floored to 0
        {"0", "1000", "-79.5", "0", "1950", "1000", "-79.5", false}, // 0.5 below 1 floored to 0
        {"1", "5", "-60", "120", "2670", "-115", "-60", false},
        {"1", "0", "0", "180", "1950", "0", "-40", true},
        {"1", "-115", "0", "180", "1950", "0", "-40", true},
        {"1", "0.5", "0", "180", "1950", "0", "-40", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("itks ") + c.itks + ", sys " + c.sys + ", nink " + c.nink);
        state = ShopState();
        world = ScriptedWorld();
        setFields(state, {{Field::cleanliness, "60"},
                          {Field::signboardPaint, "60"},
                          {Field::spiritFree, "100"},
                          {Field::heirloom, c.itks},
                          {Field::stock, c.sys},
                          {Field::popularity, c.nink}});
        endDayWith(0, 0);
        EXPECT_EQ(state.text(Field::goodsSold), c.rks);
        EXPECT_EQ(state.text(Field::funds), c.kane);
        EXPECT_EQ(state.text(Field::stock), c.sysAfter);
        EXPECT_EQ(state.text(Field::popularity), c.ninkAfter);
        EXPECT_EQ(world.messages(),
                  c.outOfStockMessage ? std::vector<std::string>{outOfStock} : std::vector<std::string>{});
    }
}

TEST_F(DayEndTest, NegativeStockBringsTheOutOfStockDayAfter) {
    // The first day sells 120 from a stock of 5 and is paid in full. On the second the spirits
    // fall from 60 to 20, but the stock of -115 stops any income, so only the daily 50 goes. The
    // heirloom at 2 keeps the kind merchant's messages away on day 3.
    setFields(state, {{Field::cleanliness, "60"},
                      {Field::signboardPaint, "60"},
                      {Field::spiritFree, "100"},
                      {Field::heirloom, "2"},
                      {Field::stock, "5"},
                      {Field::popularity, "-60"}});
    endDayWith(0, 0);
    EXPECT_EQ(state.text(Field::funds), "2670");
    EXPECT_EQ(state.text(Field::stock), "-115");
    endDayWith(0, 0);
    EXPECT_EQ(state.text(Field::stock), "0");
    EXPECT_EQ(state.text(Field::popularity), "-100");
    EXPECT_EQ(state.text(Field::funds), "2620");
    EXPECT_EQ(world.messages(), std::vector<std::string>{outOfStock});
}

TEST_F(DayEndTest, BuyBackButtonAppearsPastFiftyThousand) {
    // The limit is tested after the daily 50 and must be passed: 50050 leaves exactly 50000 and no
    // button, 50050.5 leaves 50000.5 and shows it.
    const std::pair<const char*, bool> cases[] = {{"50050", false}, {"50051", true}, {"50050.5", true}};
    for (auto [kane, shown] : cases) {
        SCOPED_TRACE(std::string("kane ") + kane);
        state = ShopState();
        world = ScriptedWorld();
        setFields(state,
                  {{Field::funds, kane}, {Field::heirloom, "2"}, {Field::stock, "0"}, {Field::day, "1"}});
        endDayWith(0, 0);
        EXPECT_EQ(world.isVisible(Control::buyHeirloomButton), shown);
        if (shown) {
            // Only the first entry is compared, so whatever the day brings after the button does
            // not matter here.
            EXPECT_EQ(world.seen.front(), "show kahok");
        }
    }
}

} // namespace
} // namespace pantrino
