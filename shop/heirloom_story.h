#pragma once

#include "shop_state.h"
#include "world.h"

namespace pantrino {

// The rough merchant takes the sword (the day's end, when it is held and the funds are below 0).
void forcedSale(ShopState& state, World& world);
// The kind merchant's advice (the day's end that reaches day 3 after the sale).
void kindMerchantAdvice(ShopState& state, World& world);
// "家宝を買う".
void buyHeirloom(ShopState& state, World& world);
// Clicks on the sword and on the opinion box.
void clickSword(World& world);
void clickOpinionBox(const ShopState& state, World& world);

} // namespace pantrino
