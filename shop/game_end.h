#pragma once

#include "shop_state.h"
#include "world.h"

namespace pantrino {

// "ゲーム終了", and closing either window through its frame: asks the music to stop; the window then ends the
// program.
void endGame(ShopState& state, World& world);

} // namespace pantrino
