#pragma once

#include <array>
#include <string_view>

#include "translatable.h"

namespace pantrino::story_lines {

// The rough merchant takes the sword.
inline constexpr std::array<std::string_view, 4> forcedSale{
    QT_TRANSLATE_NOOP("Rules", "乱暴な商人：金がなくて困っているようだな"),
    QT_TRANSLATE_NOOP("Rules", "乱暴な商人：このままでは店が続けられず困るだろう、困るだろ！困るよな！！"),
    QT_TRANSLATE_NOOP("Rules", "乱暴な商人：その家宝を売れば何とかなるぞ、嫌だとはいわせねえ、いえねえだろ"),
    QT_TRANSLATE_NOOP("Rules", "遠くで商人が家宝を五万Gで売っているようだ、なんとしても取り返すんだ"),
};

// The kind merchant, two days after the sale.
inline constexpr std::array<std::string_view, 2> kindMerchantAdvice{
    QT_TRANSLATE_NOOP("Rules", "親切な商人：お客さんの意見や感想を聞けば良くなっていくと思うよ"),
    QT_TRANSLATE_NOOP("Rules", "意見箱を設置してみよう"),
};

// "家宝を買う" refused.
inline constexpr std::string_view stillHeld = QT_TRANSLATE_NOOP("Rules", "もうもっています");
inline constexpr std::string_view alreadyBoughtBack =
    QT_TRANSLATE_NOOP("Rules", "親切な商人：もうあるような気がするけど");
inline constexpr std::string_view notEnoughSaved = QT_TRANSLATE_NOOP("Rules", "５００００G貯まっていない");

// The buy-back: the greeting comes before the tune, the rest after it.
inline constexpr std::string_view buyBackGreeting =
    QT_TRANSLATE_NOOP("Rules", "乱暴な商人：おう、５００００G貯まったみたいだな");
inline constexpr std::array<std::string_view, 4> buyBack{
    QT_TRANSLATE_NOOP("Rules", "店も前より人気が出たって事だな、"),
    QT_TRANSLATE_NOOP("Rules", "これでここを通るとき楽になるな、"),
    QT_TRANSLATE_NOOP("Rules", "ああ、剣ならここにある、２００００Gでいいぞ"),
    QT_TRANSLATE_NOOP("Rules", "ありがとう"),
};

// The clickable pictures.
inline constexpr std::string_view swordShines =
    QT_TRANSLATE_NOOP("Rules", "家宝の剣はキラキラと輝き店を守っている");
inline constexpr std::string_view opinionBoxTrickHint =
    QT_TRANSLATE_NOOP("Rules", "タイトル画面の下の方に裏技紹介があるらしいよ");
inline constexpr std::string_view opinionBoxEmpty = QT_TRANSLATE_NOOP("Rules", "まだ何も入っていないようだ");

} // namespace pantrino::story_lines
