#pragma once

#include "shop_state.h"
#include "world.h"

namespace pantrino {

enum class Difficulty { standard, easy, hard };

// "始めから": draws the three starting levels and opens the shop.
void startNewGame(ShopState& state, World& world);
// "初期", "簡単", "難しい": the popularity to start with.
void chooseDifficulty(ShopState& state, World& world, Difficulty difficulty);
// "裏技": the five messages about the trick names.
void showTricks(World& world);

} // namespace pantrino
