#pragma once

#include <filesystem>

#include "shop/shop_state.h"
#include "shop/world.h"

namespace pantrino {

// "続きから": reads the eight saved fields back and opens the shop. A missing or broken file is told to the
// player and changes nothing; the title stays. True when the game continued.
bool continueGame(ShopState& state, World& world, const std::filesystem::path& file);

} // namespace pantrino
