#pragma once

#include "shop_state.h"
#include "world.h"

namespace pantrino {

// How the player lets the program end: asked once, only when play that could be saved is not; otherwise it
// ends at once, with nothing to save.
EndAnswer howToEnd(bool unsavedPlay, World& world);

// "ゲーム終了", and closing either window through its frame: asks the music to stop; the window then ends the
// program.
void endGame(ShopState& state, World& world);

} // namespace pantrino
