// 保存 and 続きから: the one save slot, written and read back by the real game in two runs.

#include <regex>

#include "game_test.h"

namespace pantrino::testing {
namespace {

// The letters in the brackets are full-width and the text is compared whole, so plain ASCII
// letters would not match.
const std::string saveQuestion = "保存しますか(保存ファイル名ｋｕｒ)";

using SaveAndContinue = GameTest;

// 保存 answered with Yes or No: the question must be the save question, and nothing may follow it.
void save(RealGame& game, bool yes = true) {
    // The same answer goes to every box that comes up; the count below is what catches an
    // unexpected second one.
    const auto boxes =
        game.pressOnShop("Command5", [yes](const Box&) { return yes ? Reply::ok() : Reply::no(); });
    // Guards the indexing below. A failure here returns from this helper only, and the calling
    // test carries on.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].kind, Box::Kind::question);
    EXPECT_EQ(boxes[0].text, saveQuestion);
    EXPECT_EQ(boxes[0].title, "保存");
}

TEST_F(SaveAndContinue, SavedShopContinuesInTheNextRun) {
    std::string saved;
    {
        auto game = startGame();
        // Has to come before the first save, since it expects the slot to be empty.
        EXPECT_EQ(said(game->pressOnTitle("Command1")), std::vector<std::string>{"保存データがありません"});
        EXPECT_TRUE(game->title().isVisible()) << "the title stays up for a new game";
        EXPECT_FALSE(game->shop().isVisible());

        EXPECT_EQ(said(game->pressOnTitle("Command2")), std::vector<std::string>{});
        save(*game);
        const std::string first = readBytes(saveFile());
        // On the shop this name is the cleaning order, not the title's new game, and it stands
        // between the two saves.
        EXPECT_EQ(said(game->pressOnShop("Command2")), std::vector<std::string>{});
        save(*game);
        saved = readBytes(saveFile());
        // The match must cover the whole file, so a line appended by the second save would fail.
        // The two drawn levels are left open as digits.
        EXPECT_TRUE(std::regex_match(saved, std::regex(R"("1","0","1000","100","\d+","\d+","1500","0"\r\n)")))
            << "a second save replaces the first: one line of eight quoted items: day 1, the sword, 1000 "
               "goods, clean, 1500 G, popularity 0: "
            << saved;
        // The spirit and signboard levels are saved as they were drawn.
        const auto levels = [](const std::string& line) {
            std::smatch m;
            // Skips four quoted items and captures the next two with their quotes:
            // "1","0","1000","100","57","83","1500","0" gives "57","83". A line that does not fit
            // gives an empty string.
            std::regex_search(line, m, std::regex(R"(^(?:"[^"]*",){4}("[^"]*","[^"]*"))"));
            return m.size() > 1 ? m[1].str() : std::string();
        };
        EXPECT_EQ(levels(saved), levels(first));
        // Comparing with the live state also rules out two empty results passing as equal above.
        EXPECT_EQ(levels(saved), "\"" + game->state().text(Field::spiritFree) + "\",\"" +
                                     game->state().text(Field::signboardPaint) + "\"");
        save(*game, false);
        EXPECT_EQ(readBytes(saveFile()), saved) << "いいえ leaves the save as it was";
        EXPECT_EQ(said(game->pressOnShop("Command7")), std::vector<std::string>{});
    }

    // The first game is destroyed at the end of its block, so the shop can continue only from what
    // the file holds.
    auto game = startGame(2);
    EXPECT_EQ(said(game->pressOnTitle("Command6")),
              std::vector<std::string>{"難易度を変更しました、ちなみに始めからでないと無効です"});
    EXPECT_EQ(said(game->pressOnTitle("Command1")), std::vector<std::string>{})
        << "続きから shows no message";
    EXPECT_FALSE(game->title().isVisible());
    EXPECT_TRUE(game->shop().isVisible());
    EXPECT_EQ(game->labelText("tks"), "1");
    EXPECT_EQ(game->labelText("kane"), "1500");
    EXPECT_EQ(game->labelText("sys"), "1000");
    // The number sold is not among the eight saved items, so the continued board starts at 0.
    EXPECT_EQ(game->labelText("rks"), "0");
    EXPECT_EQ(game->state().text(Field::popularity), "0")
        << "the saved popularity, not the chosen difficulty";
    EXPECT_TRUE(game->seen("kahou")) << "the sword is still on the wall";
    for (const char* hidden : {"toks", "kahok"}) {
        const QWidget* widget = game->onShop(hidden);
        ASSERT_NE(widget, nullptr) << hidden;
        // A child of a hidden window is never visible, so this check relies on the shop having
        // been found visible above.
        EXPECT_FALSE(widget->isVisible()) << hidden;
    }
    save(*game);
    // This also covers cleanliness and the two drawn levels, which none of the label checks above
    // read.
    EXPECT_EQ(readBytes(saveFile()), saved) << "saved again, the continued shop writes the same bytes";
}

} // namespace
} // namespace pantrino::testing
