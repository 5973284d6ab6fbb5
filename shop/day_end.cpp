#include "day_end.h"

#include <array>
#include <string_view>

#include "customer_voices.h"
#include "heirloom_story.h"

namespace pantrino {
namespace {

struct NeglectPenalty {
    Field level;
    Control picture;
    std::string_view message;
};

// Tested in this order, each on its own.
constexpr std::array<NeglectPenalty, 3> neglectPenalties{{
    {Field::sd, Control::sh, "店の汚れがモンスター化した！！（－１０００G）"},
    {Field::td, Control::th, "看板がいつの間にか壊れていた・・・。（－１０００G）"},
    {Field::bd, Control::bh, "店にいた悪霊がモンスターを連れてきた！！（－１０００G）"},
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
    if (s.valueOf(Field::nink) > 0) s.set(Field::nink, s.valueOf(Field::nink) - 1);
    s.set(Field::tks, s.valueOf(Field::tks) + 1);
    s.set(Field::kane, s.valueOf(Field::kane) - dailyCost);
    if (s.valueOf(Field::kane) > kahokThreshold) w.show(Control::kahok);

    const int r1 = s.drawInt(w, 20);
    s.set(Field::bd, s.valueOf(Field::bd) + r1);
    s.set(Field::sd, s.valueOf(Field::sd) - r1);
    const int r2 = s.drawInt(w, 20);
    s.set(Field::td, s.valueOf(Field::td) - r2);
    s.set(Field::bd, s.valueOf(Field::bd) + r2);
    s.set(Field::bd, s.valueOf(Field::bd) - spiritsGather);

    for (Field level : {Field::sd, Field::td, Field::bd})
        if (s.valueOf(level) > levelCap) s.set(level, levelCap);
}

void neglect(ShopState& s, World& w) {
    for (const auto& p : neglectPenalties) {
        if (s.valueOf(p.level) >= neglectFloor) continue;
        s.set(p.level, 0);
        s.set(Field::kane, s.valueOf(Field::kane) - neglectCharge);
        w.show(p.picture);
        w.message(p.message);
    }
}

void sell(ShopState& s, World& w) {
    s.set(Field::rks,
          s.valueOf(Field::sd) + s.valueOf(Field::bd) + s.valueOf(Field::td) + s.valueOf(Field::nink));
    if (s.heirloomIs(Heirloom::held)) s.set(Field::rks, s.valueOf(Field::rks) - heirloomDrag);
    if (s.valueOf(Field::rks) < 1) s.set(Field::rks, 0);

    if (s.valueOf(Field::sys) < 1) {
        s.set(Field::sys, 0);
        s.set(Field::nink, s.valueOf(Field::nink) - outOfStockPenalty);
        w.message("品揃えが悪いことで評判が一気に悪くなった");
    } else {
        s.set(Field::kane, s.valueOf(Field::kane) + s.valueOf(Field::rks) * pricePerPiece);
        s.set(Field::sys, s.valueOf(Field::sys) - s.valueOf(Field::rks));
    }
}

void story(ShopState& s, World& w) {
    if (s.heirloomIs(Heirloom::held) && s.valueOf(Field::kane) < 0) forcedSale(s, w);
    if (s.heirloomIs(Heirloom::sold) && s.valueOf(Field::tks) == 3) kindMerchantAdvice(s, w);
    if (s.heirloomIs(Heirloom::held) || s.valueOf(Field::tks) < 4) return;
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
