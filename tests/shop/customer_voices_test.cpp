/*
 * Drives customerVoices and weeklyFlavourHint through tables of cases, each with a fresh ShopState
 * and ScriptedWorld. A case sets fields as text, queues the random draws the code is to ask for,
 * makes one call, then compares what the world saw, what is left of the queue and what the fields
 * hold. The queue thus pins down which voices ask for a number and in what order, not only what is
 * said.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "shop/customer_voices.h"
#include "tests/support/scripted_world.h"

namespace pantrino {
namespace {

using testing::ScriptedWorld;
using testing::setFields;
using Draws = std::vector<std::pair<int, int>>; // (k, n): drawInt(n) gives k
using Seen = std::vector<std::string>;

// With a stock of 9, a draw of 51 out of 100 brings this remark and the other voices follow; 50
// brings none, and 49 brings nothingToBuy instead.
const std::string stockLow = "とりあえず商品をもっとちゃんと仕入れようよ";
const std::string nothingToBuy = "何も買う物がなくてどうする";
// The index is the draw out of 4, and it also decides what follows: after remarks 0 and 3 the
// signboard has its turn, after 1 and 2 it is passed over.
const std::string cleanliness[] = {
    "食品を扱っているんだからもっときれいにした方がいいよ",
    "なんか、清潔感がないから買わないにしよ・・・",
    "汚れが結構目立つんですけど・・・・",
    "冒険者としての直感でここの食品は危険だ",
};
// The fourth remark is one string in adjacent pieces; a comma between them would split it, and
// signboard[3] would hold only its beginning.
const std::string signboard[] = {
    "ここの店目立たない気がする",
    "もっと目立つ看板にしろ、わかりずらいぞ",
    "看板をもっと濃くしてほしいな",
    "そうだねーーー、店の内装は結構いい感じなんだよ、茶色を基調にしていて、まあ、茶色が好きだってわけじゃない"
    "けど、そう"
    "だね、やっぱり看板だよ、大きいんだけどね、ほら、色だよ、ペンキとかでさもっとこく塗ったほうがいいいと個人"
    "的には思う"
    "んだよね、目立たないとせっかく良い品揃えや清潔さでもお客さんが気がつかなくて入ってもらえないかもしれない"
    "よ。どっち"
    "かって言うと常連さんより旅人、冒険者が多く来てるみたいだし・・・・・・・",
};
// Said at a paint level of 91 but not at 90. The signboard's level draw is taken either way.
const std::string signboardPraise = "おお、すごいなー、どこがすごいかっていうと、あれ、ほら、そう、看板、いや"
                                    "ーすばらしい色だよほんと、目立っているし、"
                                    "わかりやすいよすごく、";
const std::string spirit[] = {
    "悪霊の気配がする、危険だ",
    "モンスターがいるようで落ち着かない",
    "悪霊がうろうろしているようだ",
    "不吉な感じがする、呪われそう・・・",
};

void deal(ScriptedWorld& world, const Draws& draws) {
    for (auto [k, n] : draws)
        world.drawInt(k, n);
}

struct VoiceCase {
    const char* what;
    const char* sys;
    const char* sd;
    const char* td;
    const char* bd;
    // Listed in the order they are taken: stock out of 100, then for each voice a level draw out
    // of 50 and, if it is above the level, a remark out of 4. With all levels at 10 and a stock of
    // 9, {49, 100} leaves only the spirits: 11 is above 10, and 2 picks spirit[2].
    Draws draws;
    std::vector<std::string> remarks;
};

// Levels of 50 never complain: a level draw is at most 49.
// clang-format off
const VoiceCase voiceCases[] = {
    {"all levels at 50: silent",         "10", "50", "50", "50", {{49, 50}, {49, 50}, {49, 50}}, {}},
    {"signboard above 90 praised",       "10", "50", "91", "50", {{49, 50}, {49, 50}, {49, 50}}, {signboardPraise}},
    {"signboard at 90 not praised",      "10", "50", "90", "50", {{49, 50}, {49, 50}, {49, 50}}, {}},

    {"low stock, draw above 50",         "9", "50", "50", "50", {{51, 100}, {49, 50}, {49, 50}, {49, 50}}, {stockLow}},
    {"low stock, draw of 50: no remark", "9", "50", "50", "50", {{50, 100}, {49, 50}, {49, 50}, {49, 50}}, {}},
    {"low stock, draw below 50: only the spirits follow",
                                         "9", "10", "10", "10", {{49, 100}, {11, 50}, {2, 4}}, {nothingToBuy, spirit[2]}},
    {"no stock, quiet spirits",          "0", "10", "10", "50", {{0, 100}, {49, 50}}, {nothingToBuy}},

    {"cleanliness remark 0, then the signboard",
                                         "10", "10", "10", "50", {{11, 50}, {0, 4}, {11, 50}, {3, 4}, {49, 50}},
                                         {cleanliness[0], signboard[3]}},
    {"cleanliness remark 3, then the signboard",
                                         "10", "10", "10", "50", {{11, 50}, {3, 4}, {11, 50}, {2, 4}, {49, 50}},
                                         {cleanliness[3], signboard[2]}},
    {"cleanliness remark 2 skips the signboard",
                                         "10", "10", "10", "50", {{11, 50}, {2, 4}, {49, 50}}, {cleanliness[2]}},
    {"cleanliness remark 1 skips the signboard",
                                         "10", "10", "10", "10", {{11, 50}, {1, 4}, {11, 50}, {0, 4}},
                                         {cleanliness[1], spirit[0]}},
    {"cleanliness equal to the draw",    "10", "10", "50", "50", {{10, 50}, {49, 50}, {49, 50}}, {}},
    {"cleanliness below 0, draw of 0",   "10", "-1", "50", "50", {{0, 50}, {0, 4}, {49, 50}, {49, 50}}, {cleanliness[0]}},

    {"signboard remark 0",               "10", "50", "10", "50", {{49, 50}, {11, 50}, {0, 4}, {49, 50}}, {signboard[0]}},
    {"signboard remark 1",               "10", "50", "10", "50", {{49, 50}, {11, 50}, {1, 4}, {49, 50}}, {signboard[1]}},
    {"signboard equal to the draw",      "10", "50", "10", "50", {{49, 50}, {10, 50}, {49, 50}}, {}},

    {"spirit remark 1",                  "10", "50", "50", "10", {{49, 50}, {49, 50}, {11, 50}, {1, 4}}, {spirit[1]}},
    {"spirit remark 3",                  "10", "50", "50", "10", {{49, 50}, {49, 50}, {11, 50}, {3, 4}}, {spirit[3]}},
    {"spirits equal to the draw",        "10", "50", "50", "10", {{49, 50}, {49, 50}, {10, 50}}, {}},

    {"every voice at once",              "9", "0", "0", "0",
                                         {{99, 100}, {49, 50}, {3, 4}, {49, 50}, {1, 4}, {49, 50}, {3, 4}},
                                         {stockLow, cleanliness[3], signboard[1], spirit[3]}},
};
// clang-format on

TEST(CustomerVoicesTest, EachVoiceByItsDraws) {
    for (const auto& c : voiceCases) {
        SCOPED_TRACE(c.what);
        ShopState state;
        ScriptedWorld world;
        setFields(state, {{Field::stock, c.sys},
                          {Field::cleanliness, c.sd},
                          {Field::signboardPaint, c.td},
                          {Field::spiritFree, c.bd}});
        deal(world, c.draws);
        customerVoices(state, world);

        // Comes first even when no remark follows, so a silent case still expects one entry.
        Seen expected{"show hako"};
        for (const auto& r : c.remarks)
            expected.push_back("message: " + r);
        EXPECT_EQ(world.seen, expected);
        // Skipped voices draw nothing, and every draw passes through kbk.
        EXPECT_TRUE(world.draws.empty());
        // back() needs a case with at least one draw; the spirits' level draw, taken in every row,
        // provides it.
        EXPECT_EQ(state.text(Field::latestDraw), std::to_string(c.draws.back().first));
    }
}

// Days above 20 come down by sevens into 14 to 20, and a draw is made only when that gives 15: day
// 36 goes to 29, 22 and 15, while day 27 stops at 20.
struct HintCase {
    const char* tks;
    const char* nisy;
    int draw;         // -1: no draw expected
    // The rows test both edges of five bands: 0 to 19, 21 to 39, 41 to 59, 61 to 79 and 81 to 99
    // give flavours 1 to 5. At 20, 40, 60 and 80 there is no hint and the flavour stays.
    const char* hint; // nullptr: none
    const char* nisyAfter;
    const char* kbkk;
};

// The rows that draw 41 and 59 start from flavour 5, because a start from 3 would hide the change
// to 3.
const HintCase hintCases[] = {
    {"4", "3", -1, nullptr, "3", "4"},
    {"8", "3", -1, nullptr, "3", "8"},
    {"14", "3", -1, nullptr, "3", "14"},
    {"20", "3", -1, nullptr, "3", "20"},
    {"21", "3", -1, nullptr, "3", "14"},
    {"27", "3", -1, nullptr, "3", "20"},
    {"15", "3", 0, "コーヒー味のやつが人気らしいぞ", "1", "15"},
    {"22", "3", 19, "コーヒー味のやつが人気らしいぞ", "1", "15"},
    {"29", "3", 20, nullptr, "3", "15"},
    {"36", "3", 21, "薬草味のが人気らしいぞ", "2", "15"},
    {"43", "3", 39, "薬草味のが人気らしいぞ", "2", "15"},
    {"50", "3", 40, nullptr, "3", "15"},
    {"57", "5", 41, "人気のさわやか味がほしいな", "3", "15"},
    {"64", "5", 59, "人気のさわやか味がほしいな", "3", "15"},
    {"71", "3", 60, nullptr, "3", "15"},
    {"78", "3", 61, "唐辛子味が人気なんだって", "4", "15"},
    {"85", "3", 79, "唐辛子味が人気なんだって", "4", "15"},
    {"92", "3", 80, nullptr, "3", "15"},
    {"99", "3", 81, "チーズ味ないのか、残念だ", "5", "15"},
    {"106", "3", 99, "チーズ味ないのか、残念だ", "5", "15"},
    // A day count from a save file, far beyond any played game, is answered at once.
    {"1000000000000002", "3", 0, "コーヒー味のやつが人気らしいぞ", "1", "15"},
};

TEST(WeeklyFlavourHintTest, CycleAndBands) {
    for (const auto& c : hintCases) {
        SCOPED_TRACE(std::string("day ") + c.tks + ", draw " + std::to_string(c.draw));
        ShopState state;
        ScriptedWorld world;
        setFields(state, {{Field::day, c.tks}, {Field::flavourInDemand, c.nisy}});
        if (c.draw >= 0) world.drawInt(c.draw, 100);
        weeklyFlavourHint(state, world);

        Seen expected;
        // Shown whenever the draw is made, even if it falls between two bands and no message
        // follows.
        if (c.draw >= 0) expected.push_back("show toks");
        if (c.hint) expected.push_back(std::string("message: ") + c.hint);
        EXPECT_EQ(world.seen, expected);
        EXPECT_TRUE(world.draws.empty());
        EXPECT_EQ(state.text(Field::flavourInDemand), c.nisyAfter);
        EXPECT_EQ(state.text(Field::hintCycleDay), c.kbkk);
        if (c.draw >= 0) {
            EXPECT_EQ(state.text(Field::latestDraw), std::to_string(c.draw));
        }
    }
}

} // namespace
} // namespace pantrino
