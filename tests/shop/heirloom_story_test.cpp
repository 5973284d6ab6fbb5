#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shop/day_end.h"
#include "shop/heirloom_story.h"
#include "tests/support/scripted_world.h"

namespace pantrino {
namespace {

using testing::ScriptedWorld;
using testing::setFields;
using Seen = std::vector<std::string>;

std::string said(const char* text) {
    return std::string("message: ") + text;
}

const Seen forcedSaleSeen{
    "show frmMain",
    said("乱暴な商人：金がなくて困っているようだな"),
    said("乱暴な商人：このままでは店が続けられず困るだろう、困るだろ！困るよな！！"),
    said("乱暴な商人：その家宝を売れば何とかなるぞ、嫌だとはいわせねえ、いえねえだろ"),
    said("遠くで商人が家宝を五万Gで売っているようだ、なんとしても取り返すんだ"),
    "hide kahou",
};

const Seen kindMerchantSeen{
    "show frmMain",
    said("親切な商人：お客さんの意見や感想を聞けば良くなっていくと思うよ"),
    said("意見箱を設置してみよう"),
};

const Seen buyBackSeen{
    said("乱暴な商人：おう、５００００G貯まったみたいだな"),
    "show frmMain",
    said("店も前より人気が出たって事だな、"),
    said("これでここを通るとき楽になるな、"),
    said("ああ、剣ならここにある、２００００Gでいいぞ"),
    said("ありがとう"),
    "show kahou",
};

// A fresh shop's levels of 0 sell nothing and raise no penalty with decay draws of 0 (bd ends at -40).
struct StoryTest : ::testing::Test {
    ShopState state;
    ScriptedWorld world;

    void endQuietDay() {
        world.clear();
        world.drawInts({{0, 20}, {0, 20}});
        endDay(state, world);
    }
};

TEST_F(StoryTest, ForcedSaleWhenTheFundsFallBelowZero) {
    struct Case {
        const char* itks;
        const char* kane; // before the daily cost of 50
        const char* tks;  // before the day's end
        Seen seen;
        const char* tksAfter;
        const char* itksAfter;
        const char* kaneAfter;
        const char* oh;
    };
    // A sale on the day that reaches 3 brings no kind merchant, one past day 4 no voices: the later steps
    // see the day count the sale set.
    const Case cases[] = {
        {"0", "50", "1", {}, "2", "0", "0", "0"},
        {"0", "49", "2", forcedSaleSeen, "1", "1", "19999", "2"},
        {"0", "-5000", "5", forcedSaleSeen, "1", "1", "14950", "2"},
        {"1", "49", "1", {}, "2", "1", "-1", "0"}, // already sold
        {"2", "49", "1", {}, "2", "2", "-1", "0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("itks ") + c.itks + ", kane " + c.kane + ", day " + c.tks);
        state = ShopState();
        world = ScriptedWorld();
        setFields(state, {{Field::heirloom, c.itks}, {Field::funds, c.kane}, {Field::day, c.tks}});
        // Voices would need draws the script does not have: the day of the sale ends without them.
        endQuietDay();
        EXPECT_EQ(world.seen, c.seen);
        EXPECT_EQ(state.text(Field::day), c.tksAfter);
        EXPECT_EQ(state.text(Field::heirloom), c.itksAfter);
        EXPECT_EQ(state.text(Field::funds), c.kaneAfter);
        EXPECT_EQ(state.text(Field::tuneRequest), c.oh);
    }
}

TEST_F(StoryTest, TheDaysAfterTheSale) {
    struct Day {
        const char* tks; // after the day's end
        std::vector<std::pair<int, int>> voiceDraws;
        Seen seen;
        const char* oh;
    };
    // On day 4: cleanliness 0 below a draw of 30 brings remark 3; signboard 0 against 0 and spirits 60
    // against 0 stay silent.
    const Day days[] = {
        {"2", {}, {}, "2"},
        {"3", {}, kindMerchantSeen, "1"},
        {"4",
         {{30, 50}, {3, 4}, {0, 50}, {0, 50}},
         {"show hako", said("冒険者としての直感でここの食品は危険だ")},
         "1"},
    };
    setFields(state, {{Field::funds, "-1"}, {Field::day, "9"}, {Field::spiritFree, "100"}});
    endQuietDay();
    ASSERT_EQ(world.seen, forcedSaleSeen);
    for (const auto& d : days) {
        SCOPED_TRACE(std::string("day ") + d.tks);
        // The spirits are driven out every morning, so that no penalty comes between the story's lines.
        setFields(state, {{Field::spiritFree, "100"}});
        world.clear();
        world.drawInts({{0, 20}, {0, 20}});
        for (auto [k, n] : d.voiceDraws)
            world.drawInt(k, n);
        endDay(state, world);
        EXPECT_EQ(world.seen, d.seen);
        EXPECT_TRUE(world.draws.empty());
        EXPECT_EQ(state.text(Field::day), d.tks);
        EXPECT_EQ(state.text(Field::heirloom), "1");
        EXPECT_EQ(state.text(Field::tuneRequest), d.oh);
    }
}

TEST_F(StoryTest, KindMerchantOnlyAfterTheSale) {
    for (const char* itks : {"0", "2"}) {
        SCOPED_TRACE(std::string("itks ") + itks);
        state = ShopState();
        world = ScriptedWorld();
        setFields(state, {{Field::heirloom, itks}, {Field::day, "2"}});
        endQuietDay();
        EXPECT_EQ(world.seen, Seen{});
        EXPECT_EQ(state.text(Field::tuneRequest), "0");
    }
}

TEST_F(StoryTest, BuyHeirloom) {
    struct Case {
        const char* itks;
        const char* kane;
        Seen seen;
        const char* itksAfter;
        const char* kaneAfter;
        const char* oh;
    };
    const Case cases[] = {
        // The refusals come in this order: the state of the sword before the money.
        {"0", "0", {said("もうもっています")}, "0", "0", "0"},
        {"2", "0", {said("親切な商人：もうあるような気がするけど")}, "2", "0", "0"},
        {"1", "50000.5", {said("５００００G貯まっていない")}, "1", "50000.5", "0"},
        {"1", "50001", buyBackSeen, "2", "30001", "3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string("itks ") + c.itks + ", kane " + c.kane);
        state = ShopState();
        world = ScriptedWorld();
        setFields(state, {{Field::heirloom, c.itks}, {Field::funds, c.kane}});
        buyHeirloom(state, world);
        EXPECT_EQ(world.seen, c.seen);
        EXPECT_EQ(state.text(Field::heirloom), c.itksAfter);
        EXPECT_EQ(state.text(Field::funds), c.kaneAfter);
        EXPECT_EQ(state.text(Field::tuneRequest), c.oh);
    }
}

TEST_F(StoryTest, SecondBuyBackIsRefusedAndFree) {
    setFields(state, {{Field::heirloom, "1"}, {Field::funds, "80000"}});
    buyHeirloom(state, world);
    world.clear();
    buyHeirloom(state, world);
    EXPECT_EQ(world.seen, Seen{said("親切な商人：もうあるような気がするけど")});
    EXPECT_EQ(state.text(Field::funds), "60000");
}

TEST_F(StoryTest, ClicksOnThePictures) {
    clickSword(world);
    EXPECT_EQ(world.seen, Seen{said("家宝の剣はキラキラと輝き店を守っている")});

    const std::pair<const char*, const char*> opinionBox[] = {
        {"0", "まだ何も入っていないようだ"},
        {"1", "まだ何も入っていないようだ"},
        {"2", "タイトル画面の下の方に裏技紹介があるらしいよ"},
    };
    for (auto [itks, text] : opinionBox) {
        world.clear();
        state.setText(Field::heirloom, itks);
        clickOpinionBox(state, world);
        EXPECT_EQ(world.seen, Seen{said(text)}) << "itks " << itks;
    }
}

} // namespace
} // namespace pantrino
