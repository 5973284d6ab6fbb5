#include "layout.h"

#include <array>

namespace pantrino {
namespace {

const Look boardFont{14.25, {}, false, {}};
const Look bracket{0, {}, false, QColor(0x80, 0x80, 0x00)};
const Look plain{};

using K = Kind;

// clang-format off
const std::array<ControlRow, 44> rows{{
    // control     kind        content        left   top   width  height shown  tab  look
    {"Command7",  K::button,  "ゲーム終了",   5400, 5400, 1935,  375, true,  27, plain},
    {"kahok",     K::button,  "家宝を買う",   3720, 4800, 1695,  615, false, 21, plain},
    {"toks",      K::button,  "特殊仕入れ",   1920, 4800, 1695,  615, false, 19, plain},
    {"Command6",  K::button,  "仕入れる",     5520, 4080, 1695,  615, true,  13, plain},
    {"Command5",  K::button,  "保存",          120, 4800, 1695,  615, true,   9, plain},
    {"Command4",  K::button,  "ターン終了",   5520, 4800, 1695,  615, true,   3, plain},
    {"Command3",  K::button,  "悪霊退治",     1920, 4080, 1695,  615, true,   2, plain},
    {"Command2",  K::button,  "清掃",          120, 4080, 1695,  615, true,   1, plain},
    {"Command1",  K::button,  "看板塗装",     3720, 4080, 1695,  615, true,   0, plain},
    {"th",        K::picture, "th",           5280, 2400, 1935, 1335, false, -1, plain},
    {"sh",        K::picture, "sh",           5280, 2400, 1935, 1335, false, -1, plain},
    {"bh",        K::picture, "bh",           5280, 2400, 1935, 1335, false, -1, plain},
    {"bp",        K::picture, "bp",           5280, 2400, 1935, 1335, false, -1, plain},
    {"oh",        K::label,   "0",            3600,  120,  375,  255, false, -1, plain},
    {"nink",      K::label,   "0",            3120,  120,  375,  255, false, -1, plain},
    {"ot",        K::label,   "Label3",        240,  480, 2295,  255, false, -1, plain},
    {"Label5",    K::label,   "品数",         5160, 1200,  615,  375, true,  -1, boardFont},
    {"kbkk",      K::label,   "0",            2640,  120,  375,  255, false, -1, plain},
    {"Shape2",    K::shape,   "",             3120, 1080,  135,  375, true,  -1, bracket},
    {"Shape1",    K::shape,   "",             4200, 1080,  135,  375, true,  -1, bracket},
    {"kahou",     K::picture, "kahou",        2160,  720, 2655,  855, true,  -1, plain},
    {"syoh",      K::picture, "syoh",         5280, 2400, 1935, 1335, false, -1, plain},
    {"nisy",      K::label,   "0",            2160,  120,  375,  255, false, -1, plain},
    {"hako",      K::picture, "hako",          120, 1920, 1455, 1335, false, -1, plain},
    {"Image2",    K::picture, "panel",           0, 3960, 12000, 5815, true, -1, plain},
    {"tsp",       K::picture, "tsp",          5280, 2400, 1935, 1335, false, -1, plain},
    {"sp",        K::picture, "sp",           5280, 2400, 1935, 1335, false, -1, plain},
    {"tp",        K::picture, "tp",           5280, 2400, 1935, 1335, false, -1, plain},
    {"itks",      K::label,   "0",            1560,  120,  375,  255, false, -1, plain},
    {"Label4",    K::label,   "売数",         5160, 1800,  615,  375, true,  -1, boardFont},
    {"kuk",       K::label,   "0",             960,  120,  375,  255, false, -1, plain},
    {"rks",       K::label,   "0",            5880, 1800, 1335,  375, true,  -1, boardFont},
    {"kbk",       K::label,   "0",             360,  120,  375,  255, false, -1, plain},
    {"sd",        K::label,   "0",             240, 3720, 1335,  375, false, -1, boardFont},
    {"td",        K::label,   "0",            3840, 3720, 1335,  375, false, -1, boardFont},
    {"bd",        K::label,   "0",            2040, 3720, 1335,  375, false, -1, boardFont},
    {"sys",       K::label,   "1000",         5880, 1200, 1335,  375, true,  -1, boardFont},
    {"kane",      K::label,   "2000",         5880,  720, 1335,  375, true,  -1, boardFont},
    {"Label1",    K::label,   "資金",         5160,  720,  615,  375, true,  -1, boardFont},
    {"tks",       K::label,   "1",            5880,  240, 1335,  375, true,  -1, boardFont},
    {"Label2",    K::label,   "日数",         5160,  240,  615,  375, true,  -1, boardFont},
    {"Image4",    K::picture, "frame",        4920, 2160, 2535, 1815, true,  -1, plain},
    {"Image3",    K::picture, "panel",        4920,    0, 9580, 4175, true,  -1, plain},
    {"Image1",    K::picture, "shopfront",       0, 2640, 7375, 1335, true,  -1, plain},
}};
// clang-format on

} // namespace

const WindowLayout& shopWindowLayout() {
    static const WindowLayout layout{"Pantrino", QColor(0x80, 0x00, 0x00), 7380, 5790,
                                     rows};
    return layout;
}

} // namespace pantrino
