#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <QTest>

#include "layout.h"
#include "title_window.h"
#include "window_fixture.h"

namespace pantrino {
namespace {

using testing::setFields;
using testing::WindowFixture;

struct ClickCase {
    Control control;
    // What the player sees of the rule the click starts, in order; empty for a control that starts none.
    std::vector<std::string> seen;
    std::optional<std::pair<Field, const char*>> written; // a field the rule writes, and its text after
    int quits = 0;
};

// A shop in which every order shows at once which one it is: the three levels full (each upkeep order refuses
// in its own words), no goods (the day's end complains), the sword held, a popularity the difficulties
// change.
void prepare(WindowFixture& f) {
    setFields(
        f.shop->state(),
        {{Field::sd, "100"}, {Field::td, "100"}, {Field::bd, "100"}, {Field::sys, "0"}, {Field::nink, "7"}});
    f.script.answers = {""}; // an input box is cancelled
    f.script.yesNo = {false};
    f.script.draws = {0.5, 0.5};
}

const std::vector<ClickCase>& cases() {
    static const std::vector<ClickCase> table{
        {Control::Command1, {"message: これ以上濃くならない"}, {}},
        {Control::Command2, {"message: 汚れが見あたらない"}, {}},
        {Control::Command3, {"message: 悪霊の気配が全くしない"}, {}},
        {Control::Command4, {"message: 品揃えが悪いことで評判が一気に悪くなった"}, {{Field::tks, "2"}}},
        {Control::Command5, {"ask: 保存しますか(保存ファイル名ｋｕｒ)|保存"}, {}},
        {Control::Command6, {"input: いくつ買いますか？（一品５G）（輸送費５００G）|仕入れ|"}, {}},
        {Control::Command7, {}, {{Field::oh, "6"}}, 1},
        {Control::toks, {"input: 何味の商品を仕入れますか？（費用１０００G）|仕入れ|味"}, {}},
        {Control::kahok, {"message: もうもっています"}, {}},
        {Control::kahou, {"message: 家宝の剣はキラキラと輝き店を守っている"}, {}},
        {Control::hako, {"message: まだ何も入っていないようだ"}, {}},
        {Control::th, {}, {}},
        {Control::sh, {}, {}},
        {Control::bh, {}, {}},
        {Control::bp, {}, {}},
        {Control::syoh, {}, {}},
        {Control::tsp, {}, {}},
        {Control::sp, {}, {}},
        {Control::tp, {}, {}},
        {Control::f0Command1, {"message: 保存データがありません"}, {}},
        {Control::f0Command2, {}, {{Field::bd, "50"}}},
        {Control::f0Command4,
         {"message: 桁外れにいい鯵味　を仕入れると所持金が一気に増える、",
          "message: 桁外れに印象に残る鯵味　を仕入れると人気度が一気に増える",
          "message: "
          "この二つは特殊仕入れで仕入れられ保存できなくなる、使うときは少しずつ増やしていった方がいいと思う",
          "message: また、クリアしたあとや、どうしてもできないときにしよう",
          "message: "
          "今回は今までと内容を結構変えてみたけど、どうだったかな？（意外とまだ裏技しかみてない？）"},
         {}},
        {Control::f0Command5,
         {"message: 難易度を変更しました、ちなみに始めからでないと無効です"},
         {{Field::nink, "0"}}},
        {Control::f0Command6,
         {"message: 難易度を変更しました、ちなみに始めからでないと無効です"},
         {{Field::nink, "100"}}},
        {Control::f0Command7,
         {"message: 難易度を変更しました、ちなみに始めからでないと無効です",
          "message: あと、この難易度ではテストしていません"},
         {{Field::nink, "-50"}}},
    };
    return table;
}

std::vector<std::string> texts(const ShopState& state) {
    std::vector<std::string> out;
    for (const auto& info : fieldTable)
        out.push_back(state.text(info.field));
    return out;
}

// Every button and picture that has a control, in both windows' layouts.
std::set<Control> clickableControls() {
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
    EXPECT_EQ(listed, clickableControls());
}

TEST(WindowClicks, EachButtonAndPictureStartsItsRule) {
    for (const auto& c : cases()) {
        SCOPED_TRACE(std::string(controlName(c.control)) +
                     (c.control >= Control::f0Command1 ? " of the title" : " of the shop"));
        WindowFixture f;
        prepare(f);
        QWidget* widget = f.shop->registry().find(c.control);
        ASSERT_NE(widget, nullptr);
        widget->window()->show();
        widget->show();
        const std::vector<std::string> before = texts(f.shop->state());

        QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());

        EXPECT_EQ(f.script.seen, c.seen);
        EXPECT_EQ(f.quits, c.quits);
        if (c.written) {
            EXPECT_EQ(f.shop->state().text(c.written->first), c.written->second);
        } else if (c.seen.empty()) {
            EXPECT_EQ(texts(f.shop->state()), before);
        }
    }
}

TEST(WindowClicks, EveryControlHasItsWidgetUnderItsName) {
    WindowFixture f;
    f.shop->tick(); // makes the music window
    for (const auto& info : controlTable) {
        SCOPED_TRACE(info.name);
        QWidget* widget = f.shop->registry().find(info.control);
        ASSERT_NE(widget, nullptr);
        EXPECT_EQ(widget->objectName().toStdString(), info.name);
    }
}

} // namespace
} // namespace pantrino
