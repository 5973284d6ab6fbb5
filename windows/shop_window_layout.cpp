/*
 * Describes the shop window as a constant table: one row for each button, picture, shape and
 * label, with its place, first visibility, tab position and, where a press does something, the
 * order it starts. The orders are small adapters that hand the parts of a Click to the game's
 * rules. ShopWindow reads the table through shopWindowLayout, once for its size and again to build
 * the widgets. Captions are only marked for translation here and stay untranslated in the table.
 * Eight pictures share the rectangle at 5280, 2400 and all start hidden, so which one is seen
 * depends on later visibility changes.
 */
#include "layout.h"

#include <array>

#include "savefile/save_game.h"
#include "savefile/save_point.h"
#include "shop/day_end.h"
#include "shop/game_end.h"
#include "shop/heirloom_story.h"
#include "shop/stocking.h"
#include "shop/upkeep_orders.h"

namespace pantrino {
namespace {

// The rules the shop's buttons and pictures start.
namespace rule {
// The qualification is needed in each adapter named like its rule: inside the lambda a bare
// paintSign would find this constant, not the function. The lambdas capture nothing; state and
// world arrive with each Click, so the table can stay constant.
constexpr Order paintSign = [](const Click& c) { pantrino::paintSign(c.state, c.world); };
constexpr Order cleanShop = [](const Click& c) { pantrino::cleanShop(c.state, c.world); };
constexpr Order exorcise = [](const Click& c) { pantrino::exorcise(c.state, c.world); };
constexpr Order endDay = [](const Click& c) { pantrino::endDay(c.state, c.world); };
// The save point is marked only when saveGame returns true. After a false result it stays where it
// was, so the state does not pass for saved.
constexpr Order saveGame = [](const Click& c) {
    if (pantrino::saveGame(c.state, c.world, c.saveFile)) c.savePoint.mark(c.state);
};
constexpr Order stockUp = [](const Click& c) { pantrino::stockUp(c.state, c.world); };
// This button and the heirloom's start hidden, so neither order can be started by a press until
// its control is made visible, which a rule can do through World::setVisible.
constexpr Order specialStock = [](const Click& c) { pantrino::specialStock(c.state, c.world); };
constexpr Order buyHeirloom = [](const Click& c) { pantrino::buyHeirloom(c.state, c.world); };
// The sword's rule gets the world alone, so a click on the picture hands it no shop state to read
// or change.
constexpr Order clickSword = [](const Click& c) { pantrino::clickSword(c.world); };
// The box and the sword have tab position -1 in the table although they carry orders;
// ShopWindow::build names both to makeKeyboardReady, and a new pressable picture would have to be
// added there as well.
constexpr Order clickOpinionBox = [](const Click& c) { pantrino::clickOpinionBox(c.state, c.world); };
// Ends the game and the program.
constexpr Order endProgram = [](const Click& c) { c.endProgram(); };
} // namespace rule

// Shared by captions and the figures beside them, so that a pair on one line, such as 資金 and the
// funds at top 720, looks alike. The figures written in the rows are only first texts:
// ShopWindow::build replaces them with the state's.
const Look boardFont{14.25, {}, false, {}};
// Gives the two shapes their olive colour; they hold no text, so the size stays 0. Both bars, at
// left 3120 and 4200, lie within the sword picture, which spans 2160 to 4815.
const Look bracket{0, {}, false, QColor(0x80, 0x80, 0x00)};
// Leaves every member at its empty value. Rows with nothing to set still have to name a look,
// because the spoken text and the order follow it in the row.
const Look plain{};

using C = Control;
using F = Field;
using K = Kind;

// clang-format off
const std::array<ControlRow, 44> rows{{
    // A picture or shape with nothing spoken is a decoration: a screen reader does not meet it.
    // control              kind        content        left   top   width  height shown  tab  look   spoken  order
    {C::quitButton,         K::button,  QT_TRANSLATE_NOOP("Layout", "ゲーム終了"),   5400, 5400, 1935,  375, true,  27, plain, "", rule::endProgram},
    {C::buyHeirloomButton,  K::button,  QT_TRANSLATE_NOOP("Layout", "家宝を買う"),   3720, 4800, 1695,  615, false, 21, plain, "", rule::buyHeirloom},
    {C::specialStockButton, K::button,  QT_TRANSLATE_NOOP("Layout", "特殊仕入れ"),   1920, 4800, 1695,  615, false, 19, plain, "", rule::specialStock},
    {C::stockUpButton,      K::button,  QT_TRANSLATE_NOOP("Layout", "仕入れる"),     5520, 4080, 1695,  615, true,  13, plain, "", rule::stockUp},
    {C::saveButton,         K::button,  QT_TRANSLATE_NOOP("Layout", "保存"),          120, 4800, 1695,  615, true,   9, plain, "", rule::saveGame},
    {C::endDayButton,       K::button,  QT_TRANSLATE_NOOP("Layout", "ターン終了"),   5520, 4800, 1695,  615, true,   3, plain, "", rule::endDay},
    {C::exorciseButton,     K::button,  QT_TRANSLATE_NOOP("Layout", "悪霊退治"),     1920, 4080, 1695,  615, true,   2, plain, "", rule::exorcise},
    {C::cleanButton,        K::button,  QT_TRANSLATE_NOOP("Layout", "清掃"),          120, 4080, 1695,  615, true,   1, plain, "", rule::cleanShop},
    {C::paintSignButton,    K::button,  QT_TRANSLATE_NOOP("Layout", "看板塗装"),     3720, 4080, 1695,  615, true,   0, plain, "", rule::paintSign},
    {C::brokenSignboard,    K::picture, "th",           5280, 2400, 1935, 1335, false, -1, plain, QT_TRANSLATE_NOOP("Layout", "壊された看板")},
    {C::dirtMonster,        K::picture, "sh",           5280, 2400, 1935, 1335, false, -1, plain, QT_TRANSLATE_NOOP("Layout", "汚れの怪物")},
    {C::spiritMonster,      K::picture, "bh",           5280, 2400, 1935, 1335, false, -1, plain, QT_TRANSLATE_NOOP("Layout", "悪霊の怪物")},
    {C::exorcismPicture,    K::picture, "bp",           5280, 2400, 1935, 1335, false, -1, plain, QT_TRANSLATE_NOOP("Layout", "幽霊に向かって飛ぶ矢")},
    {F::tuneRequest,        K::label,   "0",            3600,  120,  375,  255, false, -1, plain},
    {F::popularity,         K::label,   "0",            3120,  120,  375,  255, false, -1, plain},
    {F::statusMirror,       K::liveLabel, "Label3",      240,  480, 2295,  255, false, -1, plain, QT_TRANSLATE_NOOP("Layout", "演奏状況")},
    {"Label5",              K::label,   QT_TRANSLATE_NOOP("Layout", "品数"),         5160, 1200,  615,  375, true,  -1, boardFont},
    {F::hintCycleDay,       K::label,   "0",            2640,  120,  375,  255, false, -1, plain},
    {"Shape2",              K::shape,   "",             3120, 1080,  135,  375, true,  -1, bracket},
    {"Shape1",              K::shape,   "",             4200, 1080,  135,  375, true,  -1, bracket},
    {C::heirloomSword,      K::picture, "kahou",        2160,  720, 2655,  855, true,  -1, plain, QT_TRANSLATE_NOOP("Layout", "家宝の剣"), rule::clickSword},
    {C::stockedGoods,       K::picture, "syoh",         5280, 2400, 1935, 1335, false, -1, plain, QT_TRANSLATE_NOOP("Layout", "仕入れた品物")},
    {F::flavourInDemand,    K::label,   "0",            2160,  120,  375,  255, false, -1, plain},
    {C::opinionBox,         K::picture, "hako",          120, 1920, 1455, 1335, false, -1, plain, QT_TRANSLATE_NOOP("Layout", "意見箱"), rule::clickOpinionBox},
    {"Image2",              K::picture, "panel",           0, 3960, 12000, 5815, true, -1, plain},
    {C::specialGoods,       K::picture, "tsp",          5280, 2400, 1935, 1335, false, -1, plain, QT_TRANSLATE_NOOP("Layout", "特殊仕入れの品物")},
    {C::cleaningPicture,    K::picture, "sp",           5280, 2400, 1935, 1335, false, -1, plain, QT_TRANSLATE_NOOP("Layout", "板張りの床のモップ")},
    {C::freshSignboard,     K::picture, "tp",           5280, 2400, 1935, 1335, false, -1, plain, QT_TRANSLATE_NOOP("Layout", "塗りたての看板")},
    {F::heirloom,           K::label,   "0",            1560,  120,  375,  255, false, -1, plain},
    {"Label4",              K::label,   QT_TRANSLATE_NOOP("Layout", "売数"),         5160, 1800,  615,  375, true,  -1, boardFont},
    {F::unusedLabel,        K::label,   "0",             960,  120,  375,  255, false, -1, plain},
    {F::goodsSold,          K::label,   "0",            5880, 1800, 1335,  375, true,  -1, boardFont},
    {F::latestDraw,         K::label,   "0",             360,  120,  375,  255, false, -1, plain},
    {F::cleanliness,        K::label,   "0",             240, 3720, 1335,  375, false, -1, boardFont},
    {F::signboardPaint,     K::label,   "0",            3840, 3720, 1335,  375, false, -1, boardFont},
    {F::spiritFree,         K::label,   "0",            2040, 3720, 1335,  375, false, -1, boardFont},
    {F::stock,              K::label,   "1000",         5880, 1200, 1335,  375, true,  -1, boardFont},
    {F::funds,              K::label,   "2000",         5880,  720, 1335,  375, true,  -1, boardFont},
    {"Label1",              K::label,   QT_TRANSLATE_NOOP("Layout", "資金"),         5160,  720,  615,  375, true,  -1, boardFont},
    {F::day,                K::label,   "1",            5880,  240, 1335,  375, true,  -1, boardFont},
    {"Label2",              K::label,   QT_TRANSLATE_NOOP("Layout", "日数"),         5160,  240,  615,  375, true,  -1, boardFont},
    {"Image4",              K::picture, "frame",        4920, 2160, 2535, 1815, true,  -1, plain},
    {"Image3",              K::picture, "panel",        4920,    0, 9580, 4175, true,  -1, plain},
    {"Image1",              K::picture, "shopfront",       0, 2640, 7375, 1335, true,  -1, plain},
}};
// clang-format on

} // namespace

// The constructor of ShopWindow and its build both call this and get the same object, so the
// window's size and its widgets come from one description.
const WindowLayout& shopWindowLayout() {
    // Made on the first call and kept until the program ends, so callers may hold the reference.
    // The client area is 7380 by 5790 in twips, 492 by 386 pixels at 15 twips each. Some pictures
    // reach beyond it: Image3 runs from 4920 to 14500, and Qt clips it at the window's edge.
    static const WindowLayout layout{"Pantrino", QColor(0x80, 0x00, 0x00), 7380, 5790, rows};
    return layout;
}

} // namespace pantrino
