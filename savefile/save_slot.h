#pragma once

#include <filesystem>

#include "shop_state.h"
#include "world.h"

namespace pantrino {

// Where the one save lives: "c:\ｋｕｒ.dat" on Windows; elsewhere "ｋｕｒ.dat" in the game's data folder,
// $XDG_DATA_HOME/pantrino (by default ~/.local/share/pantrino). The folder is made by the first save.
std::filesystem::path saveFilePath();

// The data folder's save file for the given $XDG_DATA_HOME and home folder (either may be null or empty).
std::filesystem::path saveFilePathFor(const char* xdgDataHome, const char* home);

// "保存": after a Yes, replaces the file by the line of the eight saved fields. When it cannot be written
// the player is told and the earlier save stays as it was.
void saveGame(const ShopState& state, World& world, const std::filesystem::path& file);

// "続きから": reads the eight saved fields back and opens the shop. A missing or broken file is told to the
// player and changes nothing; the title stays. True when the game continued.
bool continueGame(ShopState& state, World& world, const std::filesystem::path& file);

} // namespace pantrino
