#include "game_end.h"

namespace pantrino {

void endGame(ShopState& state, World& world) {
    state.requestTune(world, TuneCode::stop);
}

} // namespace pantrino
