/*
 * Checks the three upkeep orders, painting, cleaning and exorcising, by what they show or hide,
 * what they charge and the level they leave. A table of cases drives one parameterized test that
 * sets a level and the funds, runs the order and compares the whole record. Two further tests run
 * several orders on one shop, where the result depends on what an earlier order left behind.
 */
#include <functional>

#include <gtest/gtest.h>

#include "shop/upkeep_orders.h"
#include "tests/support/scripted_world.h"

namespace pantrino {
namespace {

using testing::ScriptedWorld;

using OrderFn = void (*)(ShopState&, World&);

// Each order starts by hiding these six, in this order, even when it is then refused. The table
// therefore lists only what comes after them.
const std::vector<std::string> cleared{"hide th", "hide tp", "hide sh", "hide bh", "hide sp", "hide syoh"};

// The first list is taken by value and extended, so shared constants such as the cleared list stay
// unchanged.
std::vector<std::string> concat(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One row of the table: the starting texts, the order to run and what must be found afterwards.
// Numbers are kept as texts because the fields are compared as texts, so "100" must come back in
// just that form.
struct OrderCase {
    const char* name;
    OrderFn order;
    // The field the order raises; the test both sets it beforehand and reads it back afterwards.
    Field level;
    const char* levelText;
    const char* kane;
    // Messages and visibility changes together, in the order they happen, without the six hides
    // that come first.
    std::vector<std::string> seenAfterClearing;
    const char* kaneAfter;
    const char* levelAfter;
};

// The case's name alone, so that test names stay the same from build to build.
void PrintTo(const OrderCase& c, std::ostream* out) {
    *out << c.name;
}

class UpkeepOrderTest : public ::testing::TestWithParam<OrderCase> {};

// Fields other than the level and the funds keep the values of a new shop.
TEST_P(UpkeepOrderTest, SeenAndFields) {
    const OrderCase& c = GetParam();
    ShopState state;
    ScriptedWorld world;
    state.setText(c.level, c.levelText);
    state.setText(Field::funds, c.kane);
    c.order(state, world);
    // Comparing the full list makes an extra, missing or misplaced step fail, not just a wrong
    // message.
    EXPECT_EQ(world.seen, concat(cleared, c.seenAfterClearing));
    EXPECT_EQ(state.text(Field::funds), c.kaneAfter);
    EXPECT_EQ(state.text(c.level), c.levelAfter);
}

// Cleaning ends with these two hides whether it was done or refused, so all of its rows append
// them. A refused paint or exorcism ends with its message.
const std::vector<std::string> cleanFinal{"hide tp", "hide bp"};

// The rows sit on both sides of each limit. Funds of 500 pay the price exactly and leave 0, while
// 499 is refused with nothing taken. A level of 100 counts as full, but 99.5 does not and is
// charged the whole 500. Paint at 130 is not treated as full either: it is charged and brought to
// 100. The row names become test names, so they must be unique and hold only letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Orders, UpkeepOrderTest,
    ::testing::Values(OrderCase{"paint",
                                paintSign,
                                Field::signboardPaint,
                                "20",
                                "2000",
                                {"show tp", "hide bp", "hide sp"},
                                "1500",
                                "100"},
                      OrderCase{"paintExact500",
                                paintSign,
                                Field::signboardPaint,
                                "20",
                                "500",
                                {"show tp", "hide bp", "hide sp"},
                                "0",
                                "100"},
                      OrderCase{"paintFull",
                                paintSign,
                                Field::signboardPaint,
                                "100",
                                "2000",
                                {"message: これ以上濃くならない"},
                                "2000",
                                "100"},
                      OrderCase{"paintPoor",
                                paintSign,
                                Field::signboardPaint,
                                "20",
                                "499",
                                {"message: ペンキを買う資金がありません（５００G）"},
                                "499",
                                "20"},
                      OrderCase{"paintAbove100",
                                paintSign,
                                Field::signboardPaint,
                                "130",
                                "2000",
                                {"show tp", "hide bp", "hide sp"},
                                "1500",
                                "100"},
                      OrderCase{"clean", cleanShop, Field::cleanliness, "-3", "2000",
                                concat({"show sp"}, cleanFinal), "1500", "100"},
                      OrderCase{"cleanFull", cleanShop, Field::cleanliness, "100", "2000",
                                concat({"message: 汚れが見あたらない"}, cleanFinal), "2000", "100"},
                      OrderCase{"cleanPoor", cleanShop, Field::cleanliness, "0", "-10",
                                concat({"message: 十分な資金がありません（５００G）"}, cleanFinal), "-10",
                                "0"},
                      OrderCase{"cleanAlmostFull", cleanShop, Field::cleanliness, "99.5", "500",
                                concat({"show sp"}, cleanFinal), "0", "100"},
                      OrderCase{"exorcise",
                                exorcise,
                                Field::spiritFree,
                                "10",
                                "2000",
                                {"hide tp", "show bp", "hide sp"},
                                "1500",
                                "100"},
                      OrderCase{"exorciseFull",
                                exorcise,
                                Field::spiritFree,
                                "100",
                                "2000",
                                {"message: 悪霊の気配が全くしない"},
                                "2000",
                                "100"},
                      OrderCase{"exorcisePoor",
                                exorcise,
                                Field::spiritFree,
                                "10",
                                "100",
                                {"message: 十分な資金がありません（５００G）"},
                                "100",
                                "10"}),
    [](const auto& info) { return std::string(info.param.name); });

// The first cleaning fills the level and takes 500, leaving 1500. The second finds the level full,
// so the funds must still be 1500.
TEST(UpkeepOrders, SecondOrderOfTheDayIsRefusedWithoutCharge) {
    ShopState state;
    ScriptedWorld world;
    cleanShop(state, world);
    // Drops the first cleaning's record, so that the messages compared below come from the second
    // one alone.
    world.clear();
    cleanShop(state, world);
    EXPECT_EQ(world.messages(), std::vector<std::string>{"汚れが見あたらない"});
    EXPECT_EQ(state.text(Field::funds), "1500");
}

TEST(UpkeepOrders, ExorcismPictureSurvivesARefusedPaintButNotARefusedClean) {
    ShopState state;
    ScriptedWorld world;
    exorcise(state, world);
    // A full level forces the refusal, so the order stops at its message and never reaches the
    // step that hides the picture.
    state.setText(Field::signboardPaint, "100");
    paintSign(state, world);
    EXPECT_TRUE(world.isVisible(Control::exorcismPicture));
    // Refused for the same reason, but cleaning hides the picture at its end even then.
    state.setText(Field::cleanliness, "100");
    cleanShop(state, world);
    EXPECT_FALSE(world.isVisible(Control::exorcismPicture));
}

} // namespace
} // namespace pantrino
