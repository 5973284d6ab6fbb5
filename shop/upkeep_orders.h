#pragma once

#include "shop_state.h"
#include "world.h"

namespace pantrino {

// "看板塗装", "清掃", "悪霊退治": each restores one level to 100 for 500 G.
void paintSign(ShopState& state, World& world);
void cleanShop(ShopState& state, World& world);
void exorcise(ShopState& state, World& world);

} // namespace pantrino
