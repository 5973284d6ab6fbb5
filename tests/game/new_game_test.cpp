// A new game: the title with its hidden tricks, 始めから, the shop as it first looks, the music from the
// title screen on, and each way the player can end the program.

#include "game_test.h"

namespace pantrino::testing {
namespace {

// One entry for each message box, in the order they come: the test compares the whole list, so a
// missing, extra or swapped box fails.
const std::vector<std::string> tricks{
    "桁外れにいい鯵味　を仕入れると所持金が一気に増える、",
    "桁外れに印象に残る鯵味　を仕入れると人気度が一気に増える",
    "この二つは特殊仕入れで仕入れられ保存できなくなる、使うときは少しずつ増やしていった方がいいと思う",
    "また、クリアしたあとや、どうしてもできないときにしよう",
    "今回は今までと内容を結構変えてみたけど、どうだったかな？（意外とまだ裏技しかみてない？）",
};

using NewGame = GameTest;

TEST_F(NewGame, TitleAtItsPlaceTricksBelowItsEdgeShopHidden) {
    auto game = startGame();
    EXPECT_TRUE(game->title().isVisible());
    EXPECT_FALSE(game->shop().isVisible());
    EXPECT_EQ(game->title().geometry(), QRect(174, 190, 312, 238));
    EXPECT_EQ(game->random().seeded, 1) << "the title seeds the generator once";

    QWidget* tricksButton = game->onTitle("Command4");
    // Checked before the resize, to show that the button is out of reach at the window's first
    // size and not merely hidden.
    EXPECT_EQ(BoxPlayer::whyNotClickable(tricksButton), "it lies outside its window's client area");
    // The width stays at 312 and only the height grows, to 8 pixels below the button's lower edge,
    // which brings the button into the client area.
    game->title().resize(312, tricksButton->geometry().bottom() + 8);
    EXPECT_EQ(said(game->pressOnTitle("Command4")), tricks);
}

TEST_F(NewGame, MainTunePlaysFromTheTitleScreen) {
    auto game = startGame();
    // There is no music window until the first tick, so anything that reads it or its commands has
    // to wait here first.
    ASSERT_TRUE(waitFor([&] { return game->music() != nullptr; })) << "the first tick makes the music window";
    EXPECT_FALSE(game->music()->isVisible());
    // Nothing is open yet, so the first close is answered with an unknown alias; that is expected
    // and doesn't stop the open and play after it. The full list is compared as soon as the window
    // exists, so all three have to be sent by then.
    const std::vector<MusicRecorder::Sent> started{{"close MIDI notify", commandUnknownAlias},
                                                   {"open 01NATSUNOKOMACHI.mid alias MIDI", commandOk},
                                                   {"play MIDI notify", commandOk}};
    EXPECT_EQ(game->commands().all(), started);
    // The shop mirrors the music window's status line into ot.
    EXPECT_TRUE(waitFor([&] {
        return game->state().text(Field::statusMirror).find("(ms)演奏中！(1回目)") != std::string::npos;
    })) << game->state().text(Field::statusMirror);
}

TEST_F(NewGame, StartOpensTheShopAsItFirstLooks) {
    auto game = newGame();
    EXPECT_FALSE(game->title().isVisible()) << "始めから hides the title";
    EXPECT_TRUE(game->musicServed());
    EXPECT_FALSE(game->music()->isVisible());

    EXPECT_EQ(game->value(Field::day), 1);
    EXPECT_EQ(game->value(Field::heirloom), 0);
    EXPECT_EQ(game->value(Field::stock), 1000);
    EXPECT_EQ(game->value(Field::funds), 2000);
    EXPECT_EQ(game->value(Field::popularity), 0);
    const double sd = game->value(Field::cleanliness), td = game->value(Field::signboardPaint),
                 bd = game->value(Field::spiritFree);
    // Three shares of one hundred: the first two are 0 to 49 each and the spirits take the rest.
    // Shares of 49 and 49 leave 2 spirits, shares of 0 and 0 leave 100.
    EXPECT_EQ(sd + td + bd, 100);
    EXPECT_TRUE(0 <= sd && sd <= 49 && 0 <= td && td <= 49) << sd << " " << td;

    for (const char* shown :
         {"Command1", "Command2", "Command3", "Command4", "Command5", "Command6", "Command7", "kahou",
          "Shape1", "Shape2", "Image1", "Image4", "tks", "kane", "sys", "rks"})
        EXPECT_TRUE(game->seen(shown)) << shown << ": " << BoxPlayer::whyNotClickable(game->onShop(shown));
    for (const char* hidden : {"toks", "kahok", "hako", "th", "sh", "bh", "bp", "syoh", "tsp", "sp", "tp"})
        EXPECT_FALSE(game->onShop(hidden)->isVisible()) << hidden;
    EXPECT_EQ(layoutProblems(*game), "") << "the shop shows its wall, status board, lower panel and brackets";
    EXPECT_EQ(game->labelText("tks"), "1");
    EXPECT_EQ(game->labelText("kane"), "2000");
    EXPECT_EQ(game->labelText("sys"), "1000");
    EXPECT_EQ(game->labelText("rks"), "0");
    EXPECT_FALSE(std::filesystem::exists(saveFile())) << "a new game writes no save";
}

// Each way out asks the music to stop, and the program to end once.
TEST_F(NewGame, EveryWayOutStopsTheMusicAndEndsTheProgram) {
    struct Way {
        const char* name;
        bool startFirst;
        std::function<void(RealGame&)> leave;
    };
    // The shop is hidden until a game starts, so the two ways through it need 始めから first. No
    // orders are given before leaving, so ゲーム終了 has nothing to ask about and must end without a
    // box.
    const Way ways[] = {
        {"closing the title", false, [](RealGame& g) { g.title().close(); }},
        {"closing the shop", true, [](RealGame& g) { g.shop().close(); }},
        {"ゲーム終了", true,
         [](RealGame& g) { EXPECT_EQ(said(g.pressOnShop("Command7")), std::vector<std::string>{}); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        auto game = way.startFirst ? newGame() : startGame();
        // Leaving before the first tick would find no music to stop, so the window has to exist
        // first.
        ASSERT_TRUE(waitFor([&] { return game->music() != nullptr; }));
        // The result is dropped on purpose: the call moves the recorder's mark past the opening
        // commands, so that later looks return only what leaving brings about.
        game->commands().sinceLastLook();
        way.leave(*game);
        EXPECT_EQ(game->quits(), 1);
        EXPECT_EQ(game->state().text(Field::tuneRequest), "6");
        // The music window closes the device at its next tick, and again at each tick after.
        std::vector<MusicRecorder::Sent> after;
        // Each look hands over its commands once only, so they are gathered in a list that
        // outlasts the polling. Waiting ends at the first look that brings something.
        ASSERT_TRUE(waitFor([&] {
            for (auto& sent : game->commands().sinceLastLook())
                after.push_back(sent);
            return !after.empty();
        }));
        // By now the tune is open, so this close succeeds, unlike the one at the start. Only the
        // first answer is checked; the closes after it may find nothing left to close, so just
        // their command is compared.
        EXPECT_EQ(after.front(), (MusicRecorder::Sent{"close MIDI notify", commandOk}));
        for (const auto& sent : after)
            EXPECT_EQ(sent.command, "close MIDI notify");
    }
}

} // namespace
} // namespace pantrino::testing
