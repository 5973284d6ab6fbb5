/*
 * Carries out the title window's orders by writing shop fields and showing or hiding windows. A
 * difficulty is nothing more than a popularity written into the state. Starting a game sets three
 * other levels and leaves popularity alone, so a choice made beforehand carries into the new game.
 */
#include "title_orders.h"

#include <array>
#include <string_view>

#include "translatable.h"

namespace pantrino {
namespace {

struct DifficultyChoice {
    Difficulty difficulty;
    double popularity;
    std::string_view extra; // said after the confirmation; empty for none
};

constexpr std::array<DifficultyChoice, 3> difficulties{{
    {Difficulty::standard, 0, ""},
    {Difficulty::easy, 100, ""},
    {Difficulty::hard, -50, QT_TRANSLATE_NOOP("Rules", "あと、この難易度ではテストしていません")},
}};

// The first two lines quote answers that must match the special stocking's table letter for
// letter, or the player learns a name that merely fails to sell.
constexpr std::array<std::string_view, 5> trickLines{
    QT_TRANSLATE_NOOP("Rules", "桁外れにいい鯵味　を仕入れると所持金が一気に増える、"),
    QT_TRANSLATE_NOOP("Rules", "桁外れに印象に残る鯵味　を仕入れると人気度が一気に増える"),
    QT_TRANSLATE_NOOP(
        "Rules",
        "この二つは特殊仕入れで仕入れられ保存できなくなる、使うときは少しずつ増やしていった方がいいと思う"),
    QT_TRANSLATE_NOOP("Rules", "また、クリアしたあとや、どうしてもできないときにしよう"),
    QT_TRANSLATE_NOOP(
        "Rules", "今回は今までと内容を結構変えてみたけど、どうだったかな？（意外とまだ裏技しかみてない？）"),
};

} // namespace

void startNewGame(ShopState& s, World& w) {
    w.show(Control::musicWindow);
    w.hide(Control::titleWindow);
    w.show(Control::shopWindow);
    s.set(Field::cleanliness, s.drawInt(w, 50));
    s.set(Field::signboardPaint, s.drawInt(w, 50));
    // Each draw is at most 49, so this level lies between 2 and 100 and the three add up to 100:
    // paint 30 and cleanliness 20 give 50.
    s.set(Field::spiritFree, 100 - s.valueOf(Field::signboardPaint) - s.valueOf(Field::cleanliness));
    w.hide(Control::musicWindow);
}

void chooseDifficulty(ShopState& s, World& w, Difficulty difficulty) {
    for (const auto& choice : difficulties) {
        if (choice.difficulty != difficulty) continue;
        s.set(Field::popularity, choice.popularity);
        w.message(QT_TRANSLATE_NOOP("Rules", "難易度を変更しました、ちなみに始めからでないと無効です"));
        if (!choice.extra.empty()) w.message(choice.extra);
    }
}

void showTricks(World& w) {
    for (auto line : trickLines)
        w.message(line);
}

} // namespace pantrino
