/*
 * Plays one whole game against fixed answers and draws, from the first day to the buying back of
 * the sword. The loop loads a table row into the ScriptedWorld, runs its orders, ends the day and
 * compares what was shown. One ShopState and one world last through all the rows, so each row
 * builds on those before it and a change to an early one can upset the later ones. The fields are
 * checked only once, after the last row.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "shop/day_end.h"
#include "shop/heirloom_story.h"
#include "shop/stocking.h"
#include "shop/upkeep_orders.h"
#include "tests/support/scripted_world.h"

namespace pantrino {
namespace {

using testing::ScriptedWorld;
using testing::setFields;
using Order = void (*)(ShopState&, World&);
using Seen = std::vector<std::string>;

// Gives a message the form it has in the world's record, so that rows can be compared with it
// directly.
std::string said(const char* text) {
    return std::string("message: ") + text;
}

const std::string praise =
    said("おお、すごいなー、どこがすごいかっていうと、あれ、ほら、そう、看板、いやーすばらしい色だよほん"
         "と、目立っているし、わかりやすいよすごく、");

// One day of play: the player's orders, then (unless the row is only orders) the day's end with its draws.
// A row is named for the day count its day's end reaches.
struct Day {
    const char* what;
    // Run in the order listed. Each is a plain function pointer, so a lambda in the table can
    // capture nothing.
    std::vector<Order> orders;
    std::vector<std::string> answers; // to the input boxes of the orders
    // The value to draw, then the number it lies below: {19, 20} is the highest draw of twenty.
    std::vector<std::pair<int, int>> draws;
    Seen story; // the messages and the story's pictures and tune requests, in order
    // Above 1, the same orders, answers and draws are loaded again and the same story is expected
    // each time, as on the way to days 5 and 6.
    int times = 1;
    // False only for the buy-back row, which therefore lists no draws and leaves the day at 16.
    bool endsDay = true;
};

// clang-format off
const Day story[] = {
    {"the first day: stocking up runs the funds out; the rough merchant takes the sword",
     {stockUp}, {"900"}, {{0, 20}, {0, 20}},
     {"show frmMain",
      said("乱暴な商人：金がなくて困っているようだな"),
      said("乱暴な商人：このままでは店が続けられず困るだろう、困るだろ！困るよな！！"),
      said("乱暴な商人：その家宝を売れば何とかなるぞ、嫌だとはいわせねえ、いえねえだろ"),
      said("遠くで商人が家宝を五万Gで売っているようだ、なんとしても取り返すんだ"),
      "hide kahou"}},
    {"to day 2 after the sale: quiet", {cleanShop, paintSign, exorcise}, {}, {{0, 20}, {0, 20}}, {}},
    {"to day 3: the kind merchant", {exorcise}, {}, {{0, 20}, {0, 20}},
     {"show frmMain",
      said("親切な商人：お客さんの意見や感想を聞けば良くなっていくと思うよ"),
      said("意見箱を設置してみよう")}},
    {"to day 4: the opinion box and the first voice", {exorcise}, {}, {{5, 20}, {5, 20}, {49, 50}, {49, 50}, {0, 50}},
     {"show hako", praise}},
    {"to days 5 and 6: the signboard fades", {exorcise}, {}, {{0, 20}, {19, 20}, {49, 50}, {49, 50}, {0, 50}},
     {"show hako"}, 2},
    {"to day 7: the signboard is noticed", {exorcise}, {}, {{0, 20}, {19, 20}, {49, 50}, {45, 50}, {3, 4}, {0, 50}},
     {"show hako",
      said("そうだねーーー、店の内装は結構いい感じなんだよ、茶色を基調にしていて、まあ、茶色が好きだってわけじゃない"
           "けど、そうだね、やっぱり看板だよ、大きいんだけどね、ほら、色だよ、ペンキとかでさもっとこく塗ったほうがいい"
           "いと個人的には思うんだよね、目立たないとせっかく良い品揃えや清潔さでもお客さんが気がつかなくて入ってもら"
           "えないかもしれないよ。どっちかって言うと常連さんより旅人、冒険者が多く来てるみたいだし・・・・・・・")}},
    {"to day 8: repainted", {paintSign, exorcise}, {}, {{19, 20}, {0, 20}, {49, 50}, {49, 50}, {0, 50}},
     {"show hako", praise}},
    {"to day 9: the stock runs short", {exorcise}, {}, {{19, 20}, {0, 20}, {70, 100}, {49, 50}, {49, 50}, {0, 50}},
     {"show hako", said("とりあえず商品をもっとちゃんと仕入れようよ"), praise}},
    {"to day 10: out of stock", {exorcise}, {}, {{19, 20}, {0, 20}, {20, 100}, {0, 50}},
     {said("品揃えが悪いことで評判が一気に悪くなった"), "show hako", said("何も買う物がなくてどうする")}},
    {"to day 11: restocked, but dirty", {stockUp, exorcise}, {"1500"}, {{19, 20}, {0, 20}, {30, 50}, {2, 4}, {0, 50}},
     {"show hako", said("汚れが結構目立つんですけど・・・・")}},
    {"to day 12: cleaned", {cleanShop, exorcise}, {}, {{0, 20}, {0, 20}, {49, 50}, {49, 50}, {0, 50}},
     {"show hako", praise}},
    {"to day 13: no exorcism", {}, {}, {{0, 20}, {0, 20}, {49, 50}, {49, 50}, {25, 50}, {1, 4}},
     {"show hako", praise, said("モンスターがいるようで落ち着かない")}},
    {"to day 14", {exorcise}, {}, {{0, 20}, {0, 20}, {49, 50}, {49, 50}, {0, 50}}, {"show hako", praise}},
    {"to day 15: the first hint", {exorcise}, {}, {{0, 20}, {0, 20}, {49, 50}, {49, 50}, {0, 50}, {30, 100}},
     {"show hako", praise, "show toks", said("薬草味のが人気らしいぞ")}},
    {"to day 16: the hinted flavour sells out; the trick squares the funds",
     {specialStock, specialStock, exorcise}, {"薬草味", "桁外れにいい鯵味"},
     {{0, 20}, {0, 20}, {49, 50}, {49, 50}, {0, 50}},
     {said("人気が出て完売した"), said("異常なほど高く売れた。"), "hide Command5", "show kahok", "show hako", praise}},
    {"day 16: the buy-back and the opinion box's secret",
     {buyHeirloom, [](ShopState& s, World& w) { clickOpinionBox(s, w); }}, {}, {},
     {said("乱暴な商人：おう、５００００G貯まったみたいだな"),
      "show frmMain",
      said("店も前より人気が出たって事だな、"),
      said("これでここを通るとき楽になるな、"),
      said("ああ、剣ならここにある、２００００Gでいいぞ"),
      said("ありがとう"),
      "show kahou",
      said("タイトル画面の下の方に裏技紹介があるらしいよ")},
     1, false},
};
// clang-format on

// What the story shows; the event frame's pictures belong to the orders.
Seen storyOf(const Seen& seen) {
    static const std::set<std::string> storyPictures{"frmMain", "kahou", "hako", "toks", "kahok", "Command5"};
    Seen out;
    for (const auto& s : seen) {
        const auto space = s.find(' ');
        // The verb is ignored, so "show kahou" and "hide kahou" both pass by the name kahou. Input
        // boxes and other pictures, such as tsp, drop out. In a line without a space, npos + 1
        // wraps to 0 and the whole line is looked up.
        if (s.starts_with("message: ") || storyPictures.contains(s.substr(space + 1))) out.push_back(s);
    }
    return out;
}

// The last funds can be traced by hand: 17722 - 1000 = 16722, squared is 279625284. Sales add 1500
// and the sword takes 20000, which leaves 550 for the exorcism and the day's cost together, and
// 279606234 at the end.
TEST(StoryReplayTest, FromANewGameToTheBuyBack) {
    ShopState state;
    ScriptedWorld world;
    // As a new game's draws of 30 and 20 leave the levels.
    setFields(state, {{Field::cleanliness, "30"}, {Field::signboardPaint, "20"}, {Field::spiritFree, "50"}});

    for (const auto& day : story) {
        for (int i = 0; i < day.times; ++i) {
            SCOPED_TRACE(day.what);
            // Drops the record of the day before, so that the comparison below sees this day
            // alone.
            world.clear();
            world.answers.assign(day.answers.begin(), day.answers.end());
            for (auto [k, n] : day.draws)
                world.drawInt(k, n);
            for (Order order : day.orders)
                order(state, world);
            // The day's end comes after the orders because it judges the shop as they leave it:
            // cleaning on the way to day 12 brings praise where the day before brought a complaint
            // about dirt.
            if (day.endsDay) endDay(state, world);
            EXPECT_EQ(storyOf(world.seen), day.story);
            // Nothing may be left over. A draw or an answer that the game did not ask for would
            // otherwise go unnoticed, since the story could still match.
            EXPECT_TRUE(world.draws.empty());
            EXPECT_TRUE(world.answers.empty());
        }
    }

    // Funds before the trick: 17522 + 200 from the sell-out; squared after its 1000 G; then the exorcism, the
    // day's cost, 250 goods sold at 6 G, and the 20000 G of the buy-back.
    EXPECT_EQ(state.text(Field::funds), "279606234");
    // Fifteen rows end a day and one of them is played twice, which makes sixteen day ends.
    EXPECT_EQ(state.text(Field::day), "16");
    EXPECT_EQ(state.text(Field::heirloom), "2");
    EXPECT_EQ(state.text(Field::stock), "252");
    EXPECT_EQ(state.text(Field::goodsSold), "250");
    EXPECT_EQ(state.text(Field::popularity), "-10"); // -40 for the empty shelves, +30 for the sell-out
    EXPECT_EQ(state.text(Field::flavourInDemand), "0");
    EXPECT_EQ(state.text(Field::cleanliness), "100");
    EXPECT_EQ(state.text(Field::signboardPaint), "100");
    EXPECT_EQ(state.text(Field::spiritFree), "60");
    EXPECT_EQ(state.text(Field::tuneRequest), "3");
    EXPECT_EQ(state.text(Field::hintCycleDay), "16");
    for (Control shown : {Control::heirloomSword, Control::opinionBox, Control::specialStockButton,
                          Control::buyHeirloomButton})
        EXPECT_TRUE(world.isVisible(shown)) << controlName(shown);
    // The squaring trick hid the save button on the way to day 16, and the buy-back must not bring
    // it back.
    EXPECT_FALSE(world.isVisible(Control::saveButton));
}

} // namespace
} // namespace pantrino
