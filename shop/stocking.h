#pragma once

#include "shop_state.h"
#include "world.h"

namespace pantrino {

// "仕入れる": ordinary goods by count, 5 G a piece and 500 G carriage.
void stockUp(ShopState& state, World& world);
// "特殊仕入れ": one batch of a named flavour for 1000 G.
void specialStock(ShopState& state, World& world);

} // namespace pantrino
