/*
 * Describes the title window as a table: each row gives a control's kind, content, place in twips
 * and, for the buttons, the order a click starts. The orders are small lambdas without captures
 * that take what they need from the Click and pass it to the shop's own functions, so the table
 * can be constant. titleWindowLayout hands the rows out together with the caption, colour and
 * client size.
 */
#include "layout.h"

#include <array>

#include "savefile/continue_game.h"
#include "savefile/save_point.h"
#include "shop/title_orders.h"

namespace pantrino {
namespace {

// The rules the title's buttons start.
namespace rule {
constexpr Order startNewGame = [](const Click& c) {
    pantrino::startNewGame(c.state, c.world);
    // Marks after the start, so that the save point is given the new game's state and not the one
    // before it.
    c.savePoint.mark(c.state);
};
// The save point is marked only if continueGame returns true; otherwise it is left as it was.
constexpr Order continueGame = [](const Click& c) {
    if (pantrino::continueGame(c.state, c.world, c.saveFile.path())) c.savePoint.mark(c.state);
};
constexpr Order showTricks = [](const Click& c) { pantrino::showTricks(c.world); };
constexpr Order chooseStandard = [](const Click& c) {
    chooseDifficulty(c.state, c.world, Difficulty::standard);
};
constexpr Order chooseEasy = [](const Click& c) { chooseDifficulty(c.state, c.world, Difficulty::easy); };
constexpr Order chooseHard = [](const Click& c) { chooseDifficulty(c.state, c.world, Difficulty::hard); };
} // namespace rule

const Look difficultyCaption{12, QColor(0x40, 0x00, 0x00), true, {}};
const Look gameName{36, QColor(0xFF, 0xC0, 0xC0), true, {}};
const Look plain{};

using C = Control;
using K = Kind;

// clang-format off
const std::array<ControlRow, 9> rows{{
    // control          kind        content      left   top   width  height shown tab look   spoken  order
    {C::hardButton,     K::button,  QT_TRANSLATE_NOOP("Layout", "難しい"),     2640, 2880,  615,  615, true,  6, plain, "", rule::chooseHard},
    {C::easyButton,     K::button,  QT_TRANSLATE_NOOP("Layout", "簡単"),       1080, 2880,  615,  615, true,  5, plain, "", rule::chooseEasy},
    {C::standardButton, K::button,  QT_TRANSLATE_NOOP("Layout", "初期"),       1800, 2880,  735,  615, true,  4, plain, "", rule::chooseStandard},
    // Below the window's first size: seen only after the player enlarges the window.
    {C::tricksButton,   K::button,  QT_TRANSLATE_NOOP("Layout", "裏技"),       1080, 4560, 2175,  615, true,  3, plain, "", rule::showTricks},
    {C::continueButton, K::button,  QT_TRANSLATE_NOOP("Layout", "続きから"),   1080, 2160, 2175,  615, true,  1, plain, "", rule::continueGame},
    {C::newGameButton,  K::button,  QT_TRANSLATE_NOOP("Layout", "始めから"),   1080, 1440, 2175,  615, true,  0, plain, "", rule::startNewGame},
    {"Label2",          K::label,   QT_TRANSLATE_NOOP("Layout", "難易度"),      240, 3000,  735,  375, true, -1, difficultyCaption},
    {"Label1",          K::label,   "Pantrino",    240,  120, 4335,  855, true, -1, gameName},
    {"Image1",          K::picture, "tsp",           0,    0, 4695, 3660, true, -1, plain, QT_TRANSLATE_NOOP("Layout", "六色の味の箱が並ぶ棚")},
}};
// clang-format on

} // namespace

const WindowLayout& titleWindowLayout() {
    // Built on the first call and kept for the program's life, so its address may be stored. The
    // picture's 4695 by 3660 goes slightly past this client area of 4680 by 3570.
    static const WindowLayout layout{QT_TRANSLATE_NOOP("Layout", "タイトル"), QColor(0x80, 0x40, 0x00), 4680,
                                     3570, rows};
    return layout;
}

} // namespace pantrino
