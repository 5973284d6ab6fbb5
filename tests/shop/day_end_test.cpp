#include <gtest/gtest.h>

#include "day_end.h"
#include "scripted_world.h"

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

    void endDayWith(int r1, int r2) {
        world.drawInts({{r1, 20}, {r2, 20}});
        endDay(state, world);
    }
};

TEST_F(DayEndTest, FirstDayOfANewGame) {
    setFields(state, {{Field::sd, "30"}, {Field::td, "20"}, {Field::bd, "50"}});
    endDayWith(5, 7);
    // sd 30-5, td 20-7, bd 50+5+7-40; sold 25+13+22-100 < 1.
    EXPECT_EQ(state.text(Field::tks), "2");
    EXPECT_EQ(state.text(Field::sd), "25");
    EXPECT_EQ(state.text(Field::td), "13");
    EXPECT_EQ(state.text(Field::bd), "22");
    EXPECT_EQ(state.text(Field::rks), "0");
    EXPECT_EQ(state.text(Field::kane), "1950");
    EXPECT_EQ(state.text(Field::sys), "1000");
    EXPECT_EQ(state.text(Field::kbk), "7");
    EXPECT_TRUE(world.seen.empty());
}

TEST_F(DayEndTest, PopularityDecaysOnlyWhenAboveZero) {
    const std::pair<const char*, const char*> cases[] = {
        {"0", "0"}, {"-3", "-3"}, {"0.5", "-0.5"}, {"10", "9"}};
    for (auto [before, after] : cases) {
        state = ShopState();
        state.setText(Field::nink, before);
        endDayWith(0, 0);
        EXPECT_EQ(state.text(Field::nink), after) << before;
    }
}

TEST_F(DayEndTest, NeglectPenaltiesFireBelowMinusFifty) {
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
        setFields(state, {{Field::sd, c.sd},
                          {Field::td, c.td},
                          {Field::bd, c.bd},
                          {Field::itks, "1"},
                          {Field::nink, "-1000"}});
        endDayWith(c.r1, c.r2);
        EXPECT_EQ(world.seen, c.seen) << c.sd << " " << c.td << " " << c.bd;
        EXPECT_EQ(state.text(Field::sd), c.sdAfter);
        EXPECT_EQ(state.text(Field::td), c.tdAfter);
        EXPECT_EQ(state.text(Field::bd), c.bdAfter);
        // No sales at this popularity: only the charges move the funds.
        EXPECT_EQ(state.text(Field::kane), c.kane);
    }
}

TEST_F(DayEndTest, PenaltyFundsAreChargedBeforeTheirMessage) {
    setFields(state, {{Field::sd, "-60"}, {Field::itks, "1"}});
    struct Probe : ScriptedWorld {
        ShopState* s = nullptr;
        std::string kaneAtMessage;
        void message(std::string_view t) override {
            kaneAtMessage = s->text(Field::kane);
            ScriptedWorld::message(t);
        }
    } probe;
    probe.s = &state;
    probe.drawInts({{0, 20}, {19, 20}});
    endDay(state, probe);
    EXPECT_EQ(probe.kaneAtMessage, "950");
}

TEST_F(DayEndTest, LevelsAreCappedAtOneHundred) {
    setFields(state, {{Field::sd, "150"}, {Field::td, "120"}, {Field::bd, "130"}});
    endDayWith(19, 19);
    EXPECT_EQ(state.text(Field::sd), "100");
    EXPECT_EQ(state.text(Field::td), "100");
    EXPECT_EQ(state.text(Field::bd), "100");
}

TEST_F(DayEndTest, GoodsSoldAndIncome) {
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
        setFields(state, {{Field::sd, "60"},
                          {Field::td, "60"},
                          {Field::bd, "100"},
                          {Field::itks, c.itks},
                          {Field::sys, c.sys},
                          {Field::nink, c.nink}});
        endDayWith(0, 0);
        EXPECT_EQ(state.text(Field::rks), c.rks);
        EXPECT_EQ(state.text(Field::kane), c.kane);
        EXPECT_EQ(state.text(Field::sys), c.sysAfter);
        EXPECT_EQ(state.text(Field::nink), c.ninkAfter);
        EXPECT_EQ(world.messages(),
                  c.outOfStockMessage ? std::vector<std::string>{outOfStock} : std::vector<std::string>{});
    }
}

TEST_F(DayEndTest, NegativeStockBringsTheOutOfStockDayAfter) {
    setFields(state, {{Field::sd, "60"},
                      {Field::td, "60"},
                      {Field::bd, "100"},
                      {Field::itks, "2"},
                      {Field::sys, "5"},
                      {Field::nink, "-60"}});
    endDayWith(0, 0);
    EXPECT_EQ(state.text(Field::kane), "2670");
    EXPECT_EQ(state.text(Field::sys), "-115");
    endDayWith(0, 0);
    EXPECT_EQ(state.text(Field::sys), "0");
    EXPECT_EQ(state.text(Field::nink), "-100");
    EXPECT_EQ(state.text(Field::kane), "2620");
    EXPECT_EQ(world.messages(), std::vector<std::string>{outOfStock});
}

TEST_F(DayEndTest, BuyBackButtonAppearsPastFiftyThousand) {
    const std::pair<const char*, bool> cases[] = {{"50050", false}, {"50051", true}, {"50050.5", true}};
    for (auto [kane, shown] : cases) {
        SCOPED_TRACE(std::string("kane ") + kane);
        state = ShopState();
        world = ScriptedWorld();
        setFields(state, {{Field::kane, kane}, {Field::itks, "2"}, {Field::sys, "0"}, {Field::tks, "1"}});
        endDayWith(0, 0);
        EXPECT_EQ(world.isVisible(Control::kahok), shown);
        if (shown) {
            EXPECT_EQ(world.seen.front(), "show kahok");
        }
    }
}

} // namespace
} // namespace pantrino
