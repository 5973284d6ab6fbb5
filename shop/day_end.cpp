/*
 * Takes the shop through one day's end in four steps that work on the same fields: wear, damage
 * from neglect, sales, then story and customers. The order matters because each step reads what
 * the earlier ones wrote: sales count levels already worn down and reset, and the story sees the
 * new day and the funds after sales.
 */
#include "day_end.h"

#include <array>
#include <string_view>

#include "customer_voices.h"
#include "heirloom_story.h"
#include "translatable.h"

namespace pantrino {
namespace {

struct NeglectPenalty {
    Field level;
    Control picture;
    std::string_view message;
};

// Tested in this order, each on its own.
constexpr std::array<NeglectPenalty, 3> neglectPenalties{{
    {Field::cleanliness, Control::dirtMonster,
     QT_TRANSLATE_NOOP("Rules", "店の汚れがモンスター化した！！（－１０００G）")},
    {Field::signboardPaint, Control::brokenSignboard,
     QT_TRANSLATE_NOOP("Rules", "看板がいつの間にか壊れていた・・・。（－１０００G）")},
    {Field::spiritFree, Control::spiritMonster,
     QT_TRANSLATE_NOOP("Rules", "店にいた悪霊がモンスターを連れてきた！！（－１０００G）")},
}};

constexpr double dailyCost = 50;
constexpr double kahokThreshold = 50000;
constexpr double spiritsGather = 40;
constexpr double levelCap = 100;
constexpr double neglectFloor = -50;
constexpr double neglectCharge = 1000;
constexpr double heirloomDrag = 100;
constexpr double pricePerPiece = 6;
constexpr double outOfStockPenalty = 40;

void decay(ShopState& s, World& w) {
    if (s.valueOf(Field::popularity) > 0) s.set(Field::popularity, s.valueOf(Field::popularity) - 1);
    s.set(Field::day, s.valueOf(Field::day) + 1);
    s.set(Field::funds, s.valueOf(Field::funds) - dailyCost);
    if (s.valueOf(Field::funds) > kahokThreshold) w.show(Control::buyHeirloomButton);

    // Each draw is 0 to 19 and also offsets part of the 40 taken from spiritFree, which so falls
    // by 2 to 40 before the cap. With r1 12 and r2 5 it loses 23, cleanliness 12 and the paint 5.
    const int r1 = s.drawInt(w, 20);
    s.set(Field::spiritFree, s.valueOf(Field::spiritFree) + r1);
    s.set(Field::cleanliness, s.valueOf(Field::cleanliness) - r1);
    const int r2 = s.drawInt(w, 20);
    s.set(Field::signboardPaint, s.valueOf(Field::signboardPaint) - r2);
    s.set(Field::spiritFree, s.valueOf(Field::spiritFree) + r2);
    s.set(Field::spiritFree, s.valueOf(Field::spiritFree) - spiritsGather);

    for (Field level : {Field::cleanliness, Field::signboardPaint, Field::spiritFree})
        if (s.valueOf(level) > levelCap) s.set(level, levelCap);
}

void neglect(ShopState& s, World& w) {
    for (const auto& p : neglectPenalties) {
        // A level of exactly -50 is still spared. The reset to 0 keeps a deeply negative level out
        // of the sum in sell.
        if (s.valueOf(p.level) >= neglectFloor) continue;
        s.set(p.level, 0);
        s.set(Field::funds, s.valueOf(Field::funds) - neglectCharge);
        w.show(p.picture);
        w.message(p.message);
    }
}

void sell(ShopState& s, World& w) {
    // Levels of 60, 40 and 50 with popularity 30 give 180, or 80 while the sword is held, which
    // earns 480 G. A sum below 1 becomes 0, so a poor day neither costs funds nor adds stock.
    s.set(Field::goodsSold, s.valueOf(Field::cleanliness) + s.valueOf(Field::spiritFree) +
                                s.valueOf(Field::signboardPaint) + s.valueOf(Field::popularity));
    if (s.heirloomIs(Heirloom::held)) s.set(Field::goodsSold, s.valueOf(Field::goodsSold) - heirloomDrag);
    if (s.valueOf(Field::goodsSold) < 1) s.set(Field::goodsSold, 0);

    if (s.valueOf(Field::stock) < 1) {
        s.set(Field::stock, 0);
        s.set(Field::popularity, s.valueOf(Field::popularity) - outOfStockPenalty);
        w.message(QT_TRANSLATE_NOOP("Rules", "品揃えが悪いことで評判が一気に悪くなった"));
    } else {
        s.set(Field::funds, s.valueOf(Field::funds) + s.valueOf(Field::goodsSold) * pricePerPiece);
        s.set(Field::stock, s.valueOf(Field::stock) - s.valueOf(Field::goodsSold));
    }
}

void story(ShopState& s, World& w) {
    // Each test reads the fields afresh, so what forcedSale changes already counts for the tests
    // after it.
    if (s.heirloomIs(Heirloom::held) && s.valueOf(Field::funds) < 0) forcedSale(s, w);
    if (s.heirloomIs(Heirloom::sold) && s.valueOf(Field::day) == 3) kindMerchantAdvice(s, w);
    if (s.heirloomIs(Heirloom::held) || s.valueOf(Field::day) < 4) return;
    customerVoices(s, w);
    weeklyFlavourHint(s, w);
}

} // namespace

void endDay(ShopState& state, World& world) {
    decay(state, world);
    neglect(state, world);
    sell(state, world);
    story(state, world);
}

} // namespace pantrino
