// The ledger's days as the player saw them: each ended day's board and boxes, recorded beside the rules.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "ledger/day_recorder.h"
#include "ledger/recording_dialogs.h"
#include "shop/day_end.h"
#include "shop/heirloom_story.h"
#include "shop/stocking.h"
#include "shop/upkeep_orders.h"
#include "tests/support/scripted_world.h"

namespace pantrino {
namespace {

using testing::ScriptedWorld;
using testing::setFields;

// The recorder is reached on two paths: the boxes come through dialogs, the orders through
// order(). Members are built in the order written, and dialogs and world are given the ones above
// them, so script and recorder must stay in front.
struct Played {
    ShopState state;
    ScriptedWorld script;
    DayRecorder recorder;
    RecordingDialogs dialogs{script, recorder};
    World world{dialogs, script, script};

    // A click of the shop window, told to the recorder as the window tells it.
    void order(Control c, const std::function<void(ShopState&, World&)>& rule) {
        // The recorder is shown the shop on both sides of the rule, so the state must not be
        // touched before this call.
        recorder.beforeOrder(c, state);
        rule(state, world);
        recorder.afterOrder(c, state);
    }
    void endTheDay(int r1, int r2) {
        // The draws are laid ready first, because the rule takes them while it runs.
        script.drawInts({{r1, 20}, {r2, 20}});
        order(Control::endDayButton, endDay);
    }
    // A day keeps places in the ledger rather than the texts themselves, so its news can be read
    // only through the ledger it was recorded in.
    std::vector<std::string> news(const LedgerDay& day) const {
        std::vector<std::string> texts;
        for (auto place : day.news)
            texts.emplace_back(recorder.ledger().text(place));
        return texts;
    }
};

const std::vector<std::string> forcedSaleBoxes{
    "乱暴な商人：金がなくて困っているようだな",
    "乱暴な商人：このままでは店が続けられず困るだろう、困るだろ！困るよな！！",
    "乱暴な商人：その家宝を売れば何とかなるぞ、嫌だとはいわせねえ、いえねえだろ",
    "遠くで商人が家宝を五万Gで売っているようだ、なんとしても取り返すんだ",
};
const std::string dirt = "店の汚れがモンスター化した！！（－１０００G）";
const std::string sign = "看板がいつの間にか壊れていた・・・。（－１０００G）";
const std::string spirits = "店にいた悪霊がモンスターを連れてきた！！（－１０００G）";

TEST(DayRecorder, EachEndedDayIsOneRowOfTheBoardAndItsBoxes) {
    struct Case {
        const char* what;
        std::vector<std::pair<Field, const char*>> shop;
        std::function<void(Played&)> orders;
        int r1, r2;
        // The row: the day shown while it lasted and after it, the sword, funds, stock, sold, spent.
        const char *day, *nextDay;
        // 0 while the sword is held, 1 once it is sold, 2 once it is bought back.
        int heirloom;
        const char *funds, *stock, *sold;
        // Money given for orders: 500 for paint and 1000 for 100 goods make 1500. The 50 G that go
        // at the day's end, the monsters' damage and the 20000 G of the buy-back are not in it.
        double spent;
        std::vector<std::string> news;
    };
    // Fields a case leaves out keep their starting values, among them 2000 G and 1000 goods, so
    // the first case ends at 2000 - 50 = 1950. The three monsters make it 2000 - 3000 - 50 =
    // -1050, below 0: the sword goes for 20000 G and 18950 are left. The buy-back leaves 60000 -
    // 20000 - 50 = 39950.
    const Case cases[] = {
        {"a quiet first day",
         {{Field::cleanliness, "30"}, {Field::signboardPaint, "20"}, {Field::spiritFree, "50"}},
         {},
         5,
         7,
         "1",
         "2",
         0,
         "1950",
         "1000",
         "0",
         0,
         {}},
        {"paint and 100 goods bought, then a good day",
         {{Field::day, "7"},
          {Field::cleanliness, "90"},
          {Field::spiritFree, "90"},
          {Field::popularity, "30"}},
         [](Played& p) {
             p.order(Control::paintSignButton, paintSign);
             // stockUp asks for the count while it runs, so the answer has to wait in the script
             // beforehand.
             p.script.answers.push_back("100");
             p.order(Control::stockUpButton, stockUp);
         },
         0,
         0,
         "7",
         "8",
         0,
         // 2000 - 500 - 1000 - 50; sold 90 + 100 + 50 + 29 - 100 = 169, at 6 G.
         "1464",
         "931",
         "169",
         1500,
         {}},
        {"all three monsters, then the rough merchant takes the sword",
         {{Field::day, "40"},
          {Field::cleanliness, "-60"},
          {Field::signboardPaint, "-60"},
          {Field::spiritFree, "-20"}},
         {},
         0,
         0,
         "40",
         "1",
         1,
         "18950",
         "1000",
         "0",
         0,
         {dirt, sign, spirits, forcedSaleBoxes[0], forcedSaleBoxes[1], forcedSaleBoxes[2],
          forcedSaleBoxes[3]}},
        {"a refused order is no spending, a refused buy-back no news",
         {{Field::day, "1"}, {Field::heirloom, "1"}, {Field::funds, "400"}, {Field::stock, "0"}},
         [](Played& p) {
             // 400 G are too few for cleaning at 500 and for the sword, so both orders leave the
             // funds and the sword as they were.
             p.order(Control::cleanButton, cleanShop);
             p.order(Control::buyHeirloomButton, buyHeirloom);
         },
         0,
         0,
         "1",
         "2",
         1,
         "350",
         "0",
         "0",
         0,
         {"品揃えが悪いことで評判が一気に悪くなった"}},
        {"the buy-back's boxes come first in the day's news",
         {{Field::day, "2"}, {Field::heirloom, "1"}, {Field::funds, "60000"}, {Field::stock, "0"}},
         [](Played& p) { p.order(Control::buyHeirloomButton, buyHeirloom); },
         0,
         0,
         "2",
         "3",
         2,
         "39950",
         "0",
         "0",
         0,
         {"乱暴な商人：おう、５００００G貯まったみたいだな", "店も前より人気が出たって事だな、",
          "これでここを通るとき楽になるな、", "ああ、剣ならここにある、２００００Gでいいぞ", "ありがとう",
          "品揃えが悪いことで評判が一気に悪くなった"}},
    };
    for (const auto& c : cases) {
        Played p;
        p.recorder.startNew(Difficulty::easy);
        for (auto [f, t] : c.shop)
            p.state.setText(f, t);
        if (c.orders) c.orders(p);
        // Counted after the orders and before the day's end, so that the boxes from here on are
        // the day end's alone.
        const auto boxesBefore = p.script.messages().size();
        p.endTheDay(c.r1, c.r2);
        ASSERT_EQ(p.recorder.ledger().days.size(), 1u) << c.what;
        const LedgerDay& row = p.recorder.ledger().days.back();
        EXPECT_EQ(row.running, 1) << c.what;
        EXPECT_EQ(row.day, c.day) << c.what;
        EXPECT_EQ(row.nextDay, c.nextDay) << c.what;
        EXPECT_EQ(row.nextDay, p.state.text(Field::day)) << c.what << ": the board's day after the end";
        EXPECT_EQ(row.heirloom, c.heirloom) << c.what;
        EXPECT_EQ(row.funds, c.funds) << c.what;
        EXPECT_EQ(row.funds, p.state.text(Field::funds)) << c.what << ": the board's funds";
        EXPECT_EQ(row.stock, c.stock) << c.what;
        EXPECT_EQ(row.sold, c.sold) << c.what;
        EXPECT_EQ(row.spent, c.spent) << c.what;
        EXPECT_EQ(p.news(row), c.news) << c.what;
        // The boxes the player saw that day's end are the last of the news, in the same order.
        const auto all = p.script.messages();
        const std::vector<std::string> dayEnd(all.begin() + static_cast<std::ptrdiff_t>(boxesBefore),
                                              all.end());
        // Compared from the back, because the news may begin with boxes from before the day's end:
        // in the last case five from the buy-back, then one. This form of std::equal reads as many
        // texts from the news as dayEnd has, so the news must not be the shorter.
        EXPECT_TRUE(std::equal(dayEnd.rbegin(), dayEnd.rend(), p.news(row).rbegin())) << c.what;
    }
}

TEST(DayRecorder, TheRunningCountGoesOnWhereTheBoardStartsAgain) {
    Played p;
    p.recorder.startNew(Difficulty::standard);
    // The day's 50 G take the 20 to -30, which brings on the sale.
    setFields(p.state, {{Field::day, "2"}, {Field::funds, "20"}});
    p.endTheDay(0, 0); // funds below 0: the forced sale, and day 1 again
    p.endTheDay(0, 0);
    p.endTheDay(0, 0);
    std::vector<std::pair<std::int64_t, std::string>> rows;
    for (const auto& d : p.recorder.ledger().days)
        rows.emplace_back(d.running, d.day);
    // The second row is day 1 on the board but the second day played: the sale sets the board
    // back, not the count.
    EXPECT_EQ(rows, (std::vector<std::pair<std::int64_t, std::string>>{{1, "2"}, {2, "1"}, {3, "2"}}));
    EXPECT_EQ(p.recorder.runningDay(), 4);
}

TEST(DayRecorder, AContinuedGameCountsOnFromItsLedgerOrFromTheSavedDay) {
    struct Case {
        const char* what;
        std::int64_t lastRunning; // 0: no day in the ledger
        const char* day;
        const char* heirloom;
        std::int64_t next;
    };
    const Case cases[] = {
        {"its ledger's last day", 250, "80", "1", 251},
        {"no ledger, the sword still held: every day so far", 0, "12", "0", 12},
        {"no ledger, the sword sold: the days before the sale are unknown", 0, "12", "1", 1},
    };
    for (const auto& c : cases) {
        Played p;
        setFields(p.state, {{Field::day, c.day}, {Field::heirloom, c.heirloom}});
        Ledger ledger;
        // With 0 the ledger stays empty, and the next number has to come from the state's day and
        // sword: day 12 gives 12 with the sword held, and 1 with it sold.
        if (c.lastRunning) {
            LedgerDay last;
            last.running = c.lastRunning;
            ledger.days.push_back(last);
        }
        p.recorder.continueWith(ledger, p.state);
        EXPECT_EQ(p.recorder.runningDay(), c.next) << c.what;
    }
}

} // namespace
} // namespace pantrino
