// 特殊仕入れ's box comes with 味 filled in, as the player's start: a flavour typed into it keeps the 味.

#include "game_test.h"

namespace pantrino::testing {
namespace {

using SpecialStockBox = GameTest;

TEST_F(SpecialStockBox, TypedFlavourKeepsTheFilledInAji) {
    struct Case {
        const char* typed;
        Reply reply;
        std::string message;
    };
    const Case cases[] = {
        {"さわやか, OK", Reply::typeInto("さわやか"), "人気が出て完売した"},
        {"さわやか, Return", Reply::keys(Qt::Key_Return, "さわやか"), "人気が出て完売した"},
        {"さわやかな, OK", Reply::typeInto("さわやかな"), "人気が出て完売した"},
        {"nothing, OK", Reply::typeInto(""), "売れなかった"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        auto game = newGame();
        game->state().setText(Field::flavourInDemand, "3"); // さわやか味
        game->parts().registry().find(Control::specialStockButton)->show();
        Reply reply = c.reply;
        reply.keepsFilled = true;
        const auto boxes = game->pressOnShop(
            "toks", [reply](const Box& box) { return box.kind == Box::Kind::input ? reply : Reply::ok(); });
        ASSERT_EQ(boxes.size(), 2u);
        EXPECT_EQ(boxes[0].filled, "味");
        EXPECT_EQ(boxes[1].text, c.message);
    }
}

} // namespace
} // namespace pantrino::testing
