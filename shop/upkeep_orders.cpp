/*
 * Runs the three orders that buy one level back up to 100 for 500 G. Each order is a constant
 * record of a level, two refusals and two lists of picture changes, and one routine carries them
 * all out. It clears the event pictures, then refuses or charges, then applies the closing list
 * whatever the outcome.
 */
#include "upkeep_orders.h"

#include <array>
#include <initializer_list>
#include <string_view>
#include <utility>
#include <vector>

#include "translatable.h"

namespace pantrino {
namespace {

using PictureStep = std::pair<Control, bool>; // picture, shown

// The texts are views, so they must point at storage that outlives the record, as the literals
// here do. The finally steps run after the onSuccess ones and so have the last word on a picture
// named in both.
struct UpkeepOrder {
    Field level;
    std::string_view refusalFull;
    std::string_view refusalNoMoney;
    std::vector<PictureStep> onSuccess;
    std::vector<PictureStep> finally;
};

constexpr double price = 500;
constexpr double fullLevel = 100;

// Every order first clears these event pictures, in this order.
constexpr std::array clearedPictures{Control::brokenSignboard, Control::freshSignboard,
                                     Control::dirtMonster,     Control::spiritMonster,
                                     Control::cleaningPicture, Control::stockedGoods};

const UpkeepOrder& paintOrder() {
    static const UpkeepOrder o{Field::signboardPaint,
                               QT_TRANSLATE_NOOP("Rules", "これ以上濃くならない"),
                               QT_TRANSLATE_NOOP("Rules", "ペンキを買う資金がありません（５００G）"),
                               {{Control::freshSignboard, true},
                                {Control::exorcismPicture, false},
                                {Control::cleaningPicture, false}},
                               {}};
    return o;
}

const UpkeepOrder& cleanOrder() {
    // The exorcism picture is not among the cleared ones. Listing it under finally takes it down
    // even when cleaning is refused, whereas a refused painting leaves it up.
    static const UpkeepOrder o{Field::cleanliness,
                               QT_TRANSLATE_NOOP("Rules", "汚れが見あたらない"),
                               QT_TRANSLATE_NOOP("Rules", "十分な資金がありません（５００G）"),
                               {{Control::cleaningPicture, true}},
                               {{Control::freshSignboard, false}, {Control::exorcismPicture, false}}};
    return o;
}

const UpkeepOrder& exorciseOrder() {
    static const UpkeepOrder o{Field::spiritFree,
                               QT_TRANSLATE_NOOP("Rules", "悪霊の気配が全くしない"),
                               QT_TRANSLATE_NOOP("Rules", "十分な資金がありません（５００G）"),
                               {{Control::freshSignboard, false},
                                {Control::exorcismPicture, true},
                                {Control::cleaningPicture, false}},
                               {}};
    return o;
}

void apply(World& w, const std::vector<PictureStep>& steps) {
    for (auto [picture, shown] : steps)
        w.setVisible(picture, shown);
}

void give(const UpkeepOrder& order, ShopState& s, World& w) {
    for (Control c : clearedPictures)
        w.hide(c);
    // Fullness is tested before money, so a full level gets its own refusal even when the funds
    // are short, and neither refusal charges anything. Exactly 500 G is enough and leaves 0.
    if (s.valueOf(order.level) == fullLevel) {
        w.message(order.refusalFull);
    } else if (s.valueOf(Field::funds) < price) {
        w.message(order.refusalNoMoney);
    } else {
        s.set(Field::funds, s.valueOf(Field::funds) - price);
        s.set(order.level, fullLevel);
        apply(w, order.onSuccess);
    }
    apply(w, order.finally);
}

} // namespace

void paintSign(ShopState& state, World& world) {
    give(paintOrder(), state, world);
}
void cleanShop(ShopState& state, World& world) {
    give(cleanOrder(), state, world);
}
void exorcise(ShopState& state, World& world) {
    give(exorciseOrder(), state, world);
}

} // namespace pantrino
