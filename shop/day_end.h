#pragma once

#include "shop_state.h"
#include "world.h"

namespace pantrino {

// "ターン終了": the shop ages by one day.
void endDay(ShopState& state, World& world);

} // namespace pantrino
