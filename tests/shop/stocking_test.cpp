/*
 * Checks buying goods through two input boxes: stockUp asks for a count, specialStock for a
 * flavour. Each test fills a ShopState, queues answers in a ScriptedWorld, runs the order and
 * looks at the fields it leaves. The table tests also compare the world's record of boxes,
 * messages and pictures whole and in order, so an extra line fails as surely as a missing one.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "shop/number_text.h"
#include "shop/stocking.h"
#include "tests/support/scripted_world.h"

namespace pantrino {
namespace {

using testing::ScriptedWorld;

const std::string stockBox = "input: いくつ買いますか？（一品５G）（輸送費５００G）|仕入れ|";
// The last part, 味, is the text that the defaultAnswer case sends back unchanged.
const std::string specialBox = "input: 何味の商品を仕入れますか？（費用１０００G）|仕入れ|味";

const std::string wholeNumber = "数は整数で入力してください";

TEST(StockUp, CountsAgainstTheLimitAndTheFunds) {
    struct Case {
        const char* kane;
        std::vector<std::string> answers; // empty: no box expected
        std::vector<std::string> seen;
        const char* kaneAfter;
        const char* sysAfter;
    };
    // An accepted count costs 5 G apiece plus 500 G carriage: 900 takes the funds to 2000 - 4500 -
    // 500 = -3000, so they may go below zero. Both limits fit a fifth of the funds plus 500: 2000
    // / 5 + 500 = 900 and 500.5 / 5 + 500 = 600.1. The order of refusals shows too: -0.5 is called
    // negative, not fractional, and 900.0001 fractional, not over the limit.
    const Case cases[] = {
        {"500", {}, {}, "500", "1000"},                              // not above 500: silent
        {"500.5", {"10"}, {stockBox, "show syoh"}, "-49.5", "1010"}, // limit 600.1
        {"2000", {"900"}, {stockBox, "show syoh"}, "-3000", "1900"}, // the limit itself
        {"2000", {"901"}, {stockBox, "message: 予算が足りそうにない"}, "2000", "1000"},
        {"2000", {"0"}, {stockBox, "show syoh"}, "1500", "1000"},
        // A negative count is refused and costs nothing, however large.
        {"2000", {"-100"}, {stockBox, "message: マイナスの数は仕入れられない"}, "2000", "1000"},
        {"2000", {"-10000"}, {stockBox, "message: マイナスの数は仕入れられない"}, "2000", "1000"},
        {"2000", {"-0.5"}, {stockBox, "message: マイナスの数は仕入れられない"}, "2000", "1000"},
        {"2000", {"-1e308"}, {stockBox, "message: マイナスの数は仕入れられない"}, "2000", "1000"},
        {"2000", {"－５"}, {stockBox, "message: マイナスの数は仕入れられない"}, "2000", "1000"},
        {"2000", {"-0"}, {stockBox, "show syoh"}, "1500", "1000"}, // zero still pays the carriage
        // Goods come whole: a count that is not a whole number is refused and costs nothing.
        {"2000", {"2.5"}, {stockBox, "message: " + wholeNumber}, "2000", "1000"},
        {"2000", {"1.0e-1"}, {stockBox, "message: " + wholeNumber}, "2000", "1000"},
        {"2000", {"０．５"}, {stockBox, "message: " + wholeNumber}, "2000", "1000"},
        {"2000", {"900.0001"}, {stockBox, "message: " + wholeNumber}, "2000", "1000"},
        // Whole numbers in any form the box reads.
        {"2000", {"５００"}, {stockBox, "show syoh"}, "-1000", "1500"},
        {"2000", {"1e2"}, {stockBox, "show syoh"}, "1000", "1100"},
        {"2000", {"20.0"}, {stockBox, "show syoh"}, "1400", "1020"},
        {"2000", {"１Ｅ２"}, {stockBox, "show syoh"}, "1000", "1100"},
        {"2000", {" 20 "}, {stockBox, "show syoh"}, "1400", "1020"},
        {"2000", {""}, {stockBox}, "2000", "1000"}, // empty or cancelled
        {"2000", {"abc"}, {stockBox, "message: 数字を入力してください"}, "2000", "1000"},
        {"2000", {"inf"}, {stockBox, "message: 数字を入力してください"}, "2000", "1000"},
        {"2000", {"nan"}, {stockBox, "message: 数字を入力してください"}, "2000", "1000"},
        {"2000", {"1e999"}, {stockBox, "message: 数字を入力してください"}, "2000", "1000"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("kane ") + c.kane +
                     (c.answers.empty() ? "" : ", answer \"" + c.answers[0] + "\""));
        // A new state already holds 1000 goods, which is why a refusal leaves the stock at 1000.
        ShopState state;
        ScriptedWorld world;
        state.setText(Field::funds, c.kane);
        world.answers.assign(c.answers.begin(), c.answers.end());
        stockUp(state, world);
        EXPECT_EQ(world.seen, c.seen);
        EXPECT_EQ(state.text(Field::funds), c.kaneAfter);
        EXPECT_EQ(state.text(Field::stock), c.sysAfter);
    }
}

TEST(StockUp, PictureIsShownBeforeTheFundsChange) {
    // Reads the funds at the moment the picture appears, then passes the call on so that the world
    // still handles it. Read after the order, they would be 2000 - 50 - 500 = 1450.
    struct Probe : ScriptedWorld {
        ShopState* s = nullptr;
        std::string kaneWhenShown;
        void setVisible(Control c, bool v) override {
            if (c == Control::stockedGoods) kaneWhenShown = s->text(Field::funds);
            ScriptedWorld::setVisible(c, v);
        }
    } probe;
    ShopState state;
    // Must be set before the order runs, since setVisible follows this pointer.
    probe.s = &state;
    probe.answers = {"10"};
    stockUp(state, probe);
    EXPECT_EQ(probe.kaneWhenShown, "2000");
}

TEST(StockUp, HugeCountsStayReadable) {
    // A negative count no longer reaches the funds; the largest count huge funds allow leaves them finite,
    // and their text reads back as their number.
    ShopState state;
    ScriptedWorld world;
    state.set(Field::funds, std::numeric_limits<double>::max());
    // The limit is about a fifth of 1.8e308, near 3.6e307, so 3e307 passes. It costs 1.5e308 and
    // leaves roughly 3e307.
    world.answers = {"3e307"};
    stockUp(state, world);
    EXPECT_TRUE(std::isfinite(state.valueOf(Field::funds)));
    // An empty optional never equals a double, so this also fails if the text does not read as a
    // number.
    EXPECT_EQ(readNumber(state.text(Field::funds)), state.valueOf(Field::funds));
    EXPECT_TRUE(std::isfinite(state.valueOf(Field::stock)));
}

struct SpecialCase {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    const char* kane;
    const char* nisy;
    std::vector<std::string> answers;
    std::vector<std::string> seen; // between "show tsp" and "hide tsp"
    const char* kaneAfter;
    const char* ninkAfter;
    const char* nisyAfter;
    bool saveHidden;
};

// The case's name alone, so that test names stay the same from build to build.
void PrintTo(const SpecialCase& c, std::ostream* out) {
    *out << c.name;
}

class SpecialStockTest : public ::testing::TestWithParam<SpecialCase> {};

TEST_P(SpecialStockTest, SeenAndFields) {
    const SpecialCase& c = GetParam();
    ShopState state;
    ScriptedWorld world;
    state.setText(Field::funds, c.kane);
    state.setText(Field::flavourInDemand, c.nisy);
    world.answers.assign(c.answers.begin(), c.answers.end());
    specialStock(state, world);
    // The expected record opens with tsp shown and closes with it hidden even when the funds are
    // too low for a box to appear. The save button is hidden after the message and before that
    // last step.
    std::vector<std::string> expected{"show tsp"};
    expected.insert(expected.end(), c.seen.begin(), c.seen.end());
    if (c.saveHidden) expected.push_back("hide Command5");
    expected.push_back("hide tsp");
    EXPECT_EQ(world.seen, expected);
    EXPECT_EQ(state.text(Field::funds), c.kaneAfter);
    EXPECT_EQ(state.text(Field::popularity), c.ninkAfter);
    EXPECT_EQ(state.text(Field::flavourInDemand), c.nisyAfter);
}

// A sell-out costs 1000 G and brings in 1200, so 2000 becomes 2200, with 30 more popularity and
// the demand reset to 0. An unsold flavour loses the 1000 G and leaves the demand standing.
const std::string soldOut = "message: 人気が出て完売した";
const std::string unsold = "message: 売れなかった";

// Demand runs from 1, coffee, to 5, cheese; 0 matches no flavour. The answer is not trimmed: a
// blank after チーズ味 loses the sale, though コーヒー味のやつ still counts as coffee. The two trick answers
// work without demand: 3000 - 1000 = 2000 is squared to 4000000, or popularity goes from 0 to
// 1000.
INSTANTIATE_TEST_SUITE_P(
    Answers, SpecialStockTest,
    ::testing::Values(
        SpecialCase{"notAbove1000", "1000", "1", {}, {}, "1000", "0", "1", false},
        SpecialCase{"cancelled", "2000", "1", {""}, {specialBox}, "2000", "0", "1", false},
        SpecialCase{"coffee", "2000", "1", {"コーヒー味"}, {specialBox, soldOut}, "2200", "30", "0", false},
        SpecialCase{"coffeeKanji", "2000", "1", {"珈琲味"}, {specialBox, soldOut}, "2200", "30", "0", false},
        SpecialCase{
            "coffeeLong", "2000", "1", {"コーヒー味のやつ"}, {specialBox, soldOut}, "2200", "30", "0", false},
        SpecialCase{
            "herbKana", "2000", "2", {"やくそう味の"}, {specialBox, soldOut}, "2200", "30", "0", false},
        SpecialCase{"fresh", "2000", "3", {"さわやかな味"}, {specialBox, soldOut}, "2200", "30", "0", false},
        SpecialCase{"chilli", "2000", "4", {"トウガラシ味"}, {specialBox, soldOut}, "2200", "30", "0", false},
        SpecialCase{"cheese", "2000", "5", {"チーズ味"}, {specialBox, soldOut}, "2200", "30", "0", false},
        SpecialCase{
            "wrongFlavour", "2000", "5", {"コーヒー味"}, {specialBox, unsold}, "1000", "0", "5", false},
        SpecialCase{"noDemand", "2000", "0", {"チーズ味"}, {specialBox, unsold}, "1000", "0", "0", false},
        SpecialCase{
            "notNormalised", "2000", "5", {"チーズ味 "}, {specialBox, unsold}, "1000", "0", "5", false},
        SpecialCase{"defaultAnswer", "2000", "5", {"味"}, {specialBox, unsold}, "1000", "0", "5", false},
        SpecialCase{"sesame",
                    "2000",
                    "1",
                    {"胡麻味"},
                    {specialBox, "message: 珈琲味の間違えだと思います。"},
                    "1000",
                    "0",
                    "1",
                    false},
        SpecialCase{"squareFunds",
                    "3000",
                    "0",
                    {"桁外れにいい鯵味"},
                    {specialBox, "message: 異常なほど高く売れた。"},
                    "4000000",
                    "0",
                    "0",
                    true},
        SpecialCase{"hugePopularity",
                    "3000",
                    "0",
                    {"桁外れに印象に残る鯵味"},
                    {specialBox, "message: 異常なほど人気が出た。"},
                    "2000",
                    "1000",
                    "0",
                    true}),
    [](const auto& info) { return std::string(info.param.name); });

// The first sale clears the demand, so the same answer then fails: 2000 rises to 2200, and 1000 G
// paid for nothing leaves 1200.
TEST(SpecialStock, RightFlavourTwiceSellsOutOnce) {
    ShopState state;
    ScriptedWorld world;
    state.setText(Field::flavourInDemand, "3");
    world.answers = {"さわやか味", "さわやか味"};
    specialStock(state, world);
    specialStock(state, world);
    EXPECT_EQ(world.messages(), (std::vector<std::string>{"人気が出て完売した", "売れなかった"}));
    EXPECT_EQ(state.text(Field::funds), "1200");
}

// From 2000 the funds go to 1000 squared, 1e6, then to about 1e12, 1e24, 1e48, 1e96 and 1e192. The
// seventh squaring leaves a double's range and must stop at the largest one. The five after it
// show that the value stays there, since taking 1000 off so large a number changes nothing.
TEST(SpecialStock, RepeatedSquaringSaturatesAtTheLargestFunds) {
    ShopState state;
    ScriptedWorld world;
    for (int i = 0; i < 12; ++i)
        world.answers.push_back("桁外れにいい鯵味");
    for (int i = 0; i < 12; ++i) {
        state.setText(Field::funds, state.text(Field::funds)); // each round trips through its text
        specialStock(state, world);
        // Stops at the first round that is no longer finite and names it, before later rounds can
        // blur the cause.
        ASSERT_TRUE(std::isfinite(state.valueOf(Field::funds))) << i;
    }
    EXPECT_EQ(state.valueOf(Field::funds), std::numeric_limits<double>::max());
    EXPECT_EQ(valueOf(state.text(Field::funds)), std::numeric_limits<double>::max());
}

} // namespace
} // namespace pantrino
