/*
 * Clicks each button and picture of the shop and title windows and checks that the right rule
 * starts. cases() lists what a click should show, write and quit; prepare() first puts a fresh
 * game into a state where the rules can be told apart by their words or by the field they write.
 * One test compares that table with the windows' layouts, so a new button or picture without a row
 * fails. The last test looks up each entry of controlTable in the game's registry and compares the
 * widget's name.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QTest>

#include "tests/support/window_fixture.h"
#include "windows/layout.h"
#include "windows/title_window.h"

namespace pantrino {
namespace {

using testing::setFields;
using testing::WindowFixture;

struct ClickCase {
    Control control;
    // What the player sees of the rule the click starts, in order; empty for a control that starts none.
    std::vector<std::string> seen;
    // Without a value here and with nothing in seen, the click is expected to leave the whole
    // state as it was.
    std::optional<std::pair<Field, const char*>> written; // a field the rule writes, and its text after
    int quits = 0;
};

// A shop in which every order shows at once which one it is: the three levels full (each upkeep order refuses
// in its own words), no goods (the day's end complains), the sword held, a popularity the difficulties
// change.
void prepare(WindowFixture& f) {
    // Popularity 7 is none of the values the difficulty buttons write (0, 100 and -50), so each of
    // those writes is visible as a change.
    setFields(f.game->state(), {{Field::cleanliness, "100"},
                                {Field::signboardPaint, "100"},
                                {Field::spiritFree, "100"},
                                {Field::stock, "0"},
                                {Field::popularity, "7"}});
    f.script.answers = {""}; // an input box is cancelled
    f.script.yesNo = {false};
    f.script.draws = {0.5, 0.5};
}

// Each row gives the control, what is seen, the field written and, where it is not 0, the number
// of quits. The quit button's row shows no box but expects tuneRequest "6" and one quit; the new
// game's row is just as silent and expects spiritFree to go from the 100 of prepare() to "50".
const std::vector<ClickCase>& cases() {
    static const std::vector<ClickCase> table{
        {Control::paintSignButton, {"message: これ以上濃くならない"}, {}},
        {Control::cleanButton, {"message: 汚れが見あたらない"}, {}},
        {Control::exorciseButton, {"message: 悪霊の気配が全くしない"}, {}},
        {Control::endDayButton, {"message: 品揃えが悪いことで評判が一気に悪くなった"}, {{Field::day, "2"}}},
        {Control::saveButton, {"ask: 保存しますか(保存ファイル名ｋｕｒ)|保存"}, {}},
        {Control::stockUpButton, {"input: いくつ買いますか？（一品５G）（輸送費５００G）|仕入れ|"}, {}},
        {Control::quitButton, {}, {{Field::tuneRequest, "6"}}, 1},
        {Control::specialStockButton, {"input: 何味の商品を仕入れますか？（費用１０００G）|仕入れ|味"}, {}},
        {Control::buyHeirloomButton, {"message: もうもっています"}, {}},
        {Control::heirloomSword, {"message: 家宝の剣はキラキラと輝き店を守っている"}, {}},
        {Control::opinionBox, {"message: まだ何も入っていないようだ"}, {}},
        {Control::brokenSignboard, {}, {}},
        {Control::dirtMonster, {}, {}},
        {Control::spiritMonster, {}, {}},
        {Control::exorcismPicture, {}, {}},
        {Control::stockedGoods, {}, {}},
        {Control::specialGoods, {}, {}},
        {Control::cleaningPicture, {}, {}},
        {Control::freshSignboard, {}, {}},
        {Control::continueButton, {"message: 保存データがありません"}, {}},
        {Control::newGameButton, {}, {{Field::spiritFree, "50"}}},
        {Control::tricksButton,
         {"message: 桁外れにいい鯵味　を仕入れると所持金が一気に増える、",
          "message: 桁外れに印象に残る鯵味　を仕入れると人気度が一気に増える",
          "message: "
          "この二つは特殊仕入れで仕入れられ保存できなくなる、使うときは少しずつ増やしていった方がいいと思う",
          "message: また、クリアしたあとや、どうしてもできないときにしよう",
          "message: "
          "今回は今までと内容を結構変えてみたけど、どうだったかな？（意外とまだ裏技しかみてない？）"},
         {}},
        {Control::standardButton,
         {"message: 難易度を変更しました、ちなみに始めからでないと無効です"},
         {{Field::popularity, "0"}}},
        {Control::easyButton,
         {"message: 難易度を変更しました、ちなみに始めからでないと無効です"},
         {{Field::popularity, "100"}}},
        {Control::hardButton,
         {"message: 難易度を変更しました、ちなみに始めからでないと無効です",
          "message: あと、この難易度ではテストしていません"},
         {{Field::popularity, "-50"}}},
    };
    return table;
}

// A snapshot of every field in fieldTable's order. Texts are compared rather than numbers, so a
// value rewritten in another form counts as a change too.
std::vector<std::string> texts(const ShopState& state) {
    std::vector<std::string> out;
    for (const auto& info : fieldTable)
        out.push_back(state.text(info.field));
    return out;
}

// Every button and picture that has a control, in both windows' layouts.
std::set<Control> clickableControls() {
    // Rows without a control, such as those keyed by a field, are passed over, as are kinds other
    // than button and picture.
    std::set<Control> out;
    for (const WindowLayout* layout : {&shopWindowLayout(), &titleWindowLayout()})
        for (const ControlRow& row : layout->controls)
            if (row.key.control && (row.kind == Kind::button || row.kind == Kind::picture))
                out.insert(*row.key.control);
    return out;
}

TEST(WindowClicks, TheTableHoldsEveryButtonAndPictureOfBothWindows) {
    std::set<Control> listed;
    for (const auto& c : cases())
        listed.insert(c.control);
    // Equal sets fail in both directions: for a control without a row and for a row whose control
    // has left the layouts or is no longer a button or picture.
    EXPECT_EQ(listed, clickableControls());
}

TEST(WindowClicks, EachButtonAndPictureStartsItsRule) {
    for (const auto& c : cases()) {
        // Relies on Control listing the title's controls from continueButton on; the order affects
        // only this message.
        SCOPED_TRACE(std::string(controlName(c.control)) +
                     (c.control >= Control::continueButton ? " of the title" : " of the shop"));
        // A new game for each row, so that no click sees what an earlier one changed.
        WindowFixture f;
        prepare(f);
        QWidget* widget = f.game->registry().find(c.control);
        ASSERT_NE(widget, nullptr);
        widget->window()->show();
        // Showing a window leaves a child that was hidden on purpose hidden, so the widget is
        // shown itself before it is clicked.
        widget->show();
        // Taken after prepare() and after showing, so that only the click can account for a
        // difference.
        const std::vector<std::string> before = texts(f.game->state());

        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());

        // The whole sequence is compared, so an extra box, a missing one or another order fails.
        EXPECT_EQ(f.script.seen, c.seen);
        EXPECT_EQ(f.quits, c.quits);
        if (c.written) {
            EXPECT_EQ(f.game->state().text(c.written->first), c.written->second);
        } else if (c.seen.empty()) {
            // Reached by rows that expect neither a box nor a write, such as dirtMonster's: no
            // field at all may have changed.
            EXPECT_EQ(texts(f.game->state()), before);
        }
    }
}

TEST(WindowClicks, EveryControlHasItsWidgetUnderItsName) {
    WindowFixture f;
    f.game->tick(); // makes the music window
    // Goes through the full control table rather than the layouts, so controls that are neither
    // button nor picture are checked as well.
    for (const auto& info : controlTable) {
        SCOPED_TRACE(info.name);
        QWidget* widget = f.game->registry().find(info.control);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->objectName().toStdString(), info.name);
    }
}

} // namespace
} // namespace pantrino
