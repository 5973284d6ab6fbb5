/*
 * Lists the orders the soak may give between two days' ends and draws one at random by weight.
 * Each entry pairs an order with the function that answers its input boxes, which the caller hands
 * to the world before running it.
 */
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "random_texts.h"
#include "shop/game_end.h"
#include "shop/heirloom_story.h"
#include "shop/stocking.h"
#include "shop/title_orders.h"
#include "shop/upkeep_orders.h"

namespace pantrino::soak {

// What a player can do between two days' ends, with how often the soak does it and who answers its boxes.
struct Order {
    // Also names the order in fault reports, where repeats are told apart by it.
    std::string_view name;
    void (*run)(ShopState&, World&);
    std::string (*answers)(SoakRandom&); // null: the order asks nothing
    unsigned weight;
};

// The lambdas bring orders with other parameters to the common signature; they capture nothing, so
// they convert to plain function pointers.
inline constexpr auto orders = std::to_array<Order>({
    {"paintSign", paintSign, nullptr, 3},
    {"cleanShop", cleanShop, nullptr, 3},
    {"exorcise", exorcise, nullptr, 3},
    {"stockUp", stockUp, typedCount, 6},
    {"specialStock", specialStock, flavourAnswer, 6},
    {"buyHeirloom", buyHeirloom, nullptr, 2},
    {"clickSword", [](ShopState&, World& w) { clickSword(w); }, nullptr, 1},
    {"clickOpinionBox", [](ShopState& s, World& w) { clickOpinionBox(s, w); }, nullptr, 1},
    {"chooseDifficulty 初期", [](ShopState& s, World& w) { chooseDifficulty(s, w, Difficulty::standard); },
     nullptr, 1},
    {"chooseDifficulty 簡単", [](ShopState& s, World& w) { chooseDifficulty(s, w, Difficulty::easy); },
     nullptr, 1},
    {"chooseDifficulty 難しい", [](ShopState& s, World& w) { chooseDifficulty(s, w, Difficulty::hard); },
     nullptr, 1},
    {"startNewGame", startNewGame, nullptr, 1},
    {"showTricks", [](ShopState&, World& w) { showTricks(w); }, nullptr, 1},
    {"endGame", endGame, nullptr, 1},
});

inline constexpr unsigned totalWeight = [] {
    unsigned sum = 0;
    for (const auto& o : orders)
        sum += o.weight;
    return sum;
}();

// Walks the table, taking off each weight passed. A draw of 10 becomes 7, 4 and 1 after the three
// upkeep orders, and 1 is below 6, so stockUp is chosen.
inline const Order& randomOrder(SoakRandom& r) {
    auto k = static_cast<unsigned>(r.below(totalWeight));
    for (const auto& o : orders) {
        if (k < o.weight) return o;
        k -= o.weight;
    }
    // Not reached while the draw stays below totalWeight.
    return orders.back();
}

} // namespace pantrino::soak
