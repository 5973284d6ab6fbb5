// The whole story as a player gets it: a difficulty, a new game, stocking, the days until the rough
// merchant takes the sword, the kind merchant, the opinion box, the days until a customer names the flavour
// in demand, the special stocking of that flavour, a save, the end, and the continued game. The pictures
// are watched where they change and the music at each tune the story asks for.

#include <algorithm>
#include <map>

#include "game_test.h"
#include "story_texts.h"

namespace pantrino::testing {
namespace {

const Texts kindMerchant{"親切な商人：お客さんの意見や感想を聞けば良くなっていくと思うよ",
                         "意見箱を設置してみよう"};
// A customer's hint, and what a player types into 特殊仕入れ for it (one of the names the shop takes).
const std::map<std::string, std::string> hints{
    {"コーヒー味のやつが人気らしいぞ", "コーヒー味のやつ"},
    {"薬草味のが人気らしいぞ", "薬草味の"},
    {"人気のさわやか味がほしいな", "さわやか味"},
    {"唐辛子味が人気なんだって", "唐辛子味"},
    {"チーズ味ないのか、残念だ", "チーズ味"},
};

bool containsRun(const Texts& texts, const Texts& run) {
    return std::search(texts.begin(), texts.end(), run.begin(), run.end()) != texts.end();
}

// The picture the player sees in the middle of the event frame.
std::string eventFrameShows(RealGame& game) {
    QWidget* seen = game.shop().childAt(416, 204);
    return seen ? seen->objectName().toStdString() : std::string();
}

// Since the last look, the device was closed, the tune opened, then played, and the layer took both.
void expectTuneStarted(RealGame& game, const std::string& tune) {
    ASSERT_TRUE(game.musicServed());
    const auto sent = game.commands().sinceLastLook();
    ASSERT_GE(sent.size(), 3u) << "no tune started";
    const std::vector<MusicRecorder::Sent> last(sent.end() - 3, sent.end());
    EXPECT_EQ(last[0].command, "close MIDI notify");
    EXPECT_EQ(last[1], (MusicRecorder::Sent{"open " + tune + " alias MIDI", commandOk}));
    EXPECT_EQ(last[2], (MusicRecorder::Sent{"play MIDI notify", commandOk}));
}

// 仕入れる for a count: the box comes empty, and the goods are bought without a message.
void stockByCount(RealGame& game, int count) {
    const auto boxes =
        game.pressOnShop("Command6", [count](const Box&) { return Reply::type(std::to_string(count)); });
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, Box::Kind::input);
    EXPECT_EQ(boxes[0].filled, "") << "仕入れる asks for a count with no answer filled in";
}

// A modest keeper: restores a level that ran low and restocks, while the money lasts.
void keepShop(RealGame& game) {
    for (auto [order, level] : {std::pair{"Command3", Field::spiritFree},
                                {"Command2", Field::cleanliness},
                                {"Command1", Field::signboardPaint}})
        if (game.value(level) < 40 && game.value(Field::funds) >= 3000) {
            EXPECT_EQ(said(game.pressOnShop(order)), Texts{})
                << order << " restores its level without a message";
        }
    if (game.value(Field::stock) < 300 && game.value(Field::funds) >= 6000) stockByCount(game, 500);
}

Texts endDay(RealGame& game) {
    Texts texts = said(game.pressOnShop("Command4"));
    EXPECT_TRUE(game.musicServed());
    return texts;
}

// The save line's item at this place, without its quotes.
std::string savedItem(const std::string& line, int at) {
    std::size_t from = 0;
    for (int i = 0; i < at; ++i)
        from = line.find(',', from) + 1;
    return line.substr(from + 1, line.find('"', from + 1) - from - 1);
}

using Story = GameTest;

TEST_F(Story, FromTheNewGameThroughTheForcedSaleToTheFlavourInDemand) {
    std::string saved;
    {
        auto game = startGame(7);
        ASSERT_TRUE(waitFor([&] { return game->music() != nullptr; }));
        expectTuneStarted(*game, "01NATSUNOKOMACHI.mid");
        EXPECT_EQ(said(game->pressOnTitle("Command5")),
                  Texts{"難易度を変更しました、ちなみに始めからでないと無効です"});
        EXPECT_EQ(said(game->pressOnTitle("Command2")), Texts{});
        EXPECT_EQ(said(game->pressOnShop("kahou")), Texts{"家宝の剣はキラキラと輝き店を守っている"});
        EXPECT_EQ(game->value(Field::popularity), 0);
        EXPECT_EQ(game->value(Field::funds), 2000);

        stockByCount(*game, 200);
        EXPECT_EQ(eventFrameShows(*game), "syoh") << "the event frame shows the goods just stocked";
        EXPECT_EQ(game->value(Field::stock), 1200);
        EXPECT_EQ(game->value(Field::funds), 500) << "200 goods cost 1000 G and the carriage 500 G";

        // Without cleaning or restocking the funds run out: the rough merchant takes the sword.
        Texts texts;
        for (int day = 0; day < 30; ++day) {
            const double before = game->value(Field::day);
            texts = endDay(*game);
            if (containsRun(texts, {forcedSale[0]})) break;
            ASSERT_GE(game->value(Field::funds), 0) << "the sword stays while the funds are not below 0";
            ASSERT_EQ(game->value(Field::heirloom), 0);
            ASSERT_EQ(game->value(Field::day), before + 1);
        }
        ASSERT_TRUE(containsRun(texts, forcedSale)) << "the rough merchant's four messages come in order";
        EXPECT_EQ(Texts(texts.end() - 4, texts.end()), forcedSale)
            << "nothing follows the forced sale that day";
        EXPECT_EQ(game->value(Field::day), 1);
        EXPECT_EQ(game->value(Field::heirloom), 1);
        EXPECT_TRUE(0 < game->value(Field::funds) && game->value(Field::funds) < 20000)
            << game->value(Field::funds);
        EXPECT_FALSE(game->onShop("kahou")->isVisible()) << "the sword is gone from the wall";
        EXPECT_EQ(layoutProblems(*game), "") << "its brackets stay on the wall";
        expectTuneStarted(*game, "sinden.mid");

        texts = endDay(*game);
        EXPECT_EQ(game->value(Field::day), 2);
        EXPECT_FALSE(containsRun(texts, kindMerchant)) << "day 2 after the sale is quiet";
        keepShop(*game);
        texts = endDay(*game);
        EXPECT_EQ(game->value(Field::day), 3);
        EXPECT_TRUE(containsRun(texts, kindMerchant)) << "day 3 brings the kind merchant's advice";
        expectTuneStarted(*game, "01NATSUNOKOMACHI.mid");
        EXPECT_FALSE(game->onShop("hako")->isVisible()) << "no opinion box before day 4";

        keepShop(*game);
        endDay(*game);
        EXPECT_EQ(game->value(Field::day), 4);
        EXPECT_TRUE(game->seen("hako")) << "from day 4 the opinion box stands below the sword";
        EXPECT_EQ(said(game->pressOnShop("hako")), Texts{"まだ何も入っていないようだ"});

        // Customers speak every day now; on day 15, then each week, one of them names a flavour.
        std::string hint;
        while (hint.empty()) {
            ASSERT_LT(game->value(Field::day), 36) << "no flavour was named by day 36";
            keepShop(*game);
            for (const std::string& text : endDay(*game))
                if (auto it = hints.find(text); it != hints.end()) hint = it->second;
            const double day = game->value(Field::day);
            if (!hint.empty()) {
                EXPECT_TRUE(day >= 15 && int(day - 15) % 7 == 0) << "a flavour named on day " << day;
            }
            EXPECT_EQ(game->seen("toks"), day >= 15)
                << "day " << day << ": 特殊仕入れ is on the panel from day 15 on";
        }

        const double kane = game->value(Field::funds), nink = game->value(Field::popularity);
        ASSERT_GT(kane, 1000) << "enough for the special stocking";
        const auto boxes = game->pressOnShop("toks", [&](const Box& box) {
            return box.kind == Box::Kind::input ? Reply::type(hint) : Reply::ok();
        });
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].filled, "味") << "特殊仕入れ asks for a flavour, 味 filled in";
        EXPECT_EQ(boxes[1].text, "人気が出て完売した") << "the flavour in demand sells out";
        EXPECT_EQ(game->value(Field::funds), kane + 200) << "it costs 1000 G and brings 1200 G";
        EXPECT_EQ(game->value(Field::popularity), nink + 30);

        EXPECT_EQ(game->pressOnShop("Command5").size(), 1u);
        saved = readBytes(saveFile());
        EXPECT_EQ(said(game->pressOnShop("Command7")), Texts{});
        EXPECT_EQ(game->quits(), 1);
    }

    auto game = startGame(8);
    EXPECT_EQ(said(game->pressOnTitle("Command1")), Texts{}) << "続きから shows no message";
    for (auto [field, at] :
         {std::pair{Field::day, 0}, {Field::heirloom, 1}, {Field::stock, 2}, {Field::funds, 6}})
        EXPECT_EQ(game->state().text(field), savedItem(saved, at)) << fieldName(field);
    EXPECT_EQ(game->labelText("tks"), game->state().text(Field::day));
    EXPECT_EQ(game->labelText("kane"), game->state().text(Field::funds));
    EXPECT_EQ(game->labelText("sys"), game->state().text(Field::stock));
    EXPECT_EQ(game->labelText("rks"), "0") << "the continued board shows 0 sold";
    EXPECT_FALSE(game->onShop("kahou")->isVisible()) << "the sword stays sold";
    EXPECT_EQ(layoutProblems(*game), "") << "its brackets on the wall";
    EXPECT_FALSE(game->onShop("toks")->isVisible());
    EXPECT_FALSE(game->onShop("kahok")->isVisible());
    EXPECT_FALSE(game->onShop("hako")->isVisible()) << "the opinion box waits for the next day's end";
    EXPECT_EQ(game->pressOnShop("Command5").size(), 1u);
    EXPECT_EQ(readBytes(saveFile()), saved) << "saved again, the continued shop writes the same bytes";
}

} // namespace
} // namespace pantrino::testing
