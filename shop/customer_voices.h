#pragma once

#include "shop_state.h"
#include "world.h"

namespace pantrino {

// The customers' remarks at the day's end, once the opinion box is there.
void customerVoices(ShopState& state, World& world);
// Every seventh day from day 15: the flavour in demand.
void weeklyFlavourHint(ShopState& state, World& world);

} // namespace pantrino
