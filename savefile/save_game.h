#pragma once

#include <filesystem>

#include "shop/shop_state.h"
#include "shop/world.h"
#include "toolkit/files/replace_file.h"

namespace pantrino {

// "保存": after a Yes, replaces the file by the line of the eight saved fields. When it cannot be written
// the player is told and the earlier save stays as it was. True when the file was written.
bool saveGame(const ShopState& state, World& world, ReplacedFile& file);

// What "保存" does after its Yes, without asking: 保存して終了 of the question before the end.
bool writeSave(const ShopState& state, World& world, ReplacedFile& file);

} // namespace pantrino
