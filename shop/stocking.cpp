#include "stocking.h"

#include <array>
#include <cmath>
#include <string_view>

#include "flavours.h"
#include "number_text.h"
#include "translatable.h"

namespace pantrino {
namespace {

constexpr double carriage = 500;
constexpr double piecePrice = 5;
constexpr double specialPrice = 1000;

enum class Trick { none, squareFunds, hugePopularity };

// Rows are tried from the top, and the one with the empty answer matches whatever reaches it, so a
// new row has to stand before it.
struct FixedAnswer {
    std::string_view answer; // empty: anything else
    std::string_view message;
    Trick trick;
};

// Answers that are not the flavour in demand; the first match wins.
constexpr std::array<FixedAnswer, 4> fixedAnswers{{
    {"胡麻味", QT_TRANSLATE_NOOP("Rules", "珈琲味の間違えだと思います。"), Trick::none},
    {"桁外れにいい鯵味", QT_TRANSLATE_NOOP("Rules", "異常なほど高く売れた。"), Trick::squareFunds},
    {"桁外れに印象に残る鯵味", QT_TRANSLATE_NOOP("Rules", "異常なほど人気が出た。"), Trick::hugePopularity},
    {"", QT_TRANSLATE_NOOP("Rules", "売れなかった"), Trick::none},
}};

void playTrick(Trick trick, ShopState& s, World& w) {
    switch (trick) {
    case Trick::none:
        return;
    case Trick::squareFunds:
        // The fee is already off here: 1500 G becomes 500, then 250000.
        s.set(Field::funds, s.valueOf(Field::funds) * s.valueOf(Field::funds));
        break;
    case Trick::hugePopularity:
        s.set(Field::popularity, s.valueOf(Field::popularity) + 1000);
        break;
    }
    // A trick's shop may not be saved: the button stays hidden for the rest of the run.
    w.hide(Control::saveButton);
}

void sellBatch(const std::string& answer, ShopState& s, World& w) {
    s.set(Field::funds, s.valueOf(Field::funds) - specialPrice);
    const int named = flavourNamed(answer);
    if (named != 0 && s.valueOf(Field::flavourInDemand) == named) {
        w.message(QT_TRANSLATE_NOOP("Rules", "人気が出て完売した"));
        s.set(Field::popularity, s.valueOf(Field::popularity) + 30);
        s.set(Field::funds, s.valueOf(Field::funds) + 1200);
        s.set(Field::flavourInDemand, 0);
        return;
    }
    for (const auto& fixed : fixedAnswers) {
        if (!fixed.answer.empty() && fixed.answer != answer) continue;
        w.message(fixed.message);
        playTrick(fixed.trick, s, w);
        return;
    }
}

} // namespace

void stockUp(ShopState& s, World& w) {
    if (!(s.valueOf(Field::funds) > carriage)) return;
    const std::string answer =
        w.input(QT_TRANSLATE_NOOP("Rules", "いくつ買いますか？（一品５G）（輸送費５００G）"),
                QT_TRANSLATE_NOOP("Rules", "仕入れ"), "");
    if (answer.empty()) return;
    const auto count = readTypedNumber(answer);
    if (!count) {
        w.message(QT_TRANSLATE_NOOP("Rules", "数字を入力してください"));
        return;
    }
    const double n = *count;
    // A negative count would sell goods back at the buying price and pay the carriage to the player.
    if (n < 0) {
        w.message(QT_TRANSLATE_NOOP("Rules", "マイナスの数は仕入れられない"));
        return;
    }
    // Goods come whole: a part of one would leave the funds and the stock between whole numbers.
    if (n != std::floor(n)) {
        w.message(QT_TRANSLATE_NOOP("Rules", "数は整数で入力してください"));
        return;
    }
    const double limit = 500 + s.valueOf(Field::funds) / 5;
    if (n > limit) {
        w.message(QT_TRANSLATE_NOOP("Rules", "予算が足りそうにない"));
        return;
    }
    w.show(Control::stockedGoods);
    s.set(Field::funds, s.valueOf(Field::funds) - piecePrice * n);
    s.set(Field::stock, s.valueOf(Field::stock) + n);
    s.set(Field::funds, s.valueOf(Field::funds) - carriage);
}

void specialStock(ShopState& s, World& w) {
    w.show(Control::specialGoods);
    if (s.valueOf(Field::funds) > specialPrice) {
        const std::string answer =
            w.input(QT_TRANSLATE_NOOP("Rules", "何味の商品を仕入れますか？（費用１０００G）"),
                    QT_TRANSLATE_NOOP("Rules", "仕入れ"), QT_TRANSLATE_NOOP("Rules", "味"));
        if (!answer.empty()) sellBatch(answer, s, w);
    }
    w.hide(Control::specialGoods);
}

} // namespace pantrino
