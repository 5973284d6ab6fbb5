#pragma once

#include <array>
#include <string_view>

#include "translatable.h"

namespace pantrino::customer_lines {

// The stock voice, heard while fewer than 10 goods are left.
inline constexpr std::string_view stockLow =
    QT_TRANSLATE_NOOP("Rules", "とりあえず商品をもっとちゃんと仕入れようよ");
inline constexpr std::string_view nothingToBuy = QT_TRANSLATE_NOOP("Rules", "何も買う物がなくてどうする");

struct CleanlinessRemark {
    std::string_view text;
    bool skipsSignboard; // the customer leaves before looking at the signboard
};

// Indexed by the second draw, j.
inline constexpr std::array<CleanlinessRemark, 4> cleanliness{{
    {QT_TRANSLATE_NOOP("Rules", "食品を扱っているんだからもっときれいにした方がいいよ"), false},
    {QT_TRANSLATE_NOOP("Rules", "なんか、清潔感がないから買わないにしよ・・・"), true},
    {QT_TRANSLATE_NOOP("Rules", "汚れが結構目立つんですけど・・・・"), true},
    {QT_TRANSLATE_NOOP("Rules", "冒険者としての直感でここの食品は危険だ"), false},
}};

// Indexed by j.
inline constexpr std::array<std::string_view, 4> signboard{
    QT_TRANSLATE_NOOP("Rules", "ここの店目立たない気がする"),
    QT_TRANSLATE_NOOP("Rules", "もっと目立つ看板にしろ、わかりずらいぞ"),
    QT_TRANSLATE_NOOP("Rules", "看板をもっと濃くしてほしいな"),
    QT_TRANSLATE_NOOP("Rules", "そうだねーーー、店の内装は結構いい感じなんだよ、茶色を基調にしていて、まあ、"
                               "茶色が好きだってわけじゃない"
                               "けど、そう"
                               "だね、やっぱり看板だよ、大きいんだけどね、ほら、色だよ、ペンキとかでさもっと"
                               "こく塗ったほうがいいいと個人"
                               "的には思う"
                               "んだよね、目立たないとせっかく良い品揃えや清潔さでもお客さんが気がつかなくて"
                               "入ってもらえないかもしれない"
                               "よ。どっち"
                               "かって言うと常連さんより旅人、冒険者が多く来てるみたいだし・・・・・・・"),
};

// The only praise a customer gives: for the signboard, when its paint level is above 90 and the customer
// has no complaint about it. Cleanliness and spirits are never praised.
inline constexpr std::string_view signboardPraise = QT_TRANSLATE_NOOP(
    "Rules",
    "おお、すごいなー、どこがすごいかっていうと、あれ、ほら、そう、看板、いやーすばらしい色だよほんと、目立っ"
    "ているし、"
    "わかりやすいよすごく、");

// Indexed by j.
inline constexpr std::array<std::string_view, 4> spirit{
    QT_TRANSLATE_NOOP("Rules", "悪霊の気配がする、危険だ"),
    QT_TRANSLATE_NOOP("Rules", "モンスターがいるようで落ち着かない"),
    QT_TRANSLATE_NOOP("Rules", "悪霊がうろうろしているようだ"),
    QT_TRANSLATE_NOOP("Rules", "不吉な感じがする、呪われそう・・・"),
};

struct HintBand {
    int above; // the draw must be above this and below `below`
    int below;
    std::string_view text;
    int flavour; // the new flavour in demand
};

// A draw on a bound (20, 40, 60, 80) falls in no band.
inline constexpr std::array<HintBand, 5> hintBands{{
    {-1, 20, QT_TRANSLATE_NOOP("Rules", "コーヒー味のやつが人気らしいぞ"), 1},
    {20, 40, QT_TRANSLATE_NOOP("Rules", "薬草味のが人気らしいぞ"), 2},
    {40, 60, QT_TRANSLATE_NOOP("Rules", "人気のさわやか味がほしいな"), 3},
    {60, 80, QT_TRANSLATE_NOOP("Rules", "唐辛子味が人気なんだって"), 4},
    {80, 100, QT_TRANSLATE_NOOP("Rules", "チーズ味ないのか、残念だ"), 5},
}};

} // namespace pantrino::customer_lines
