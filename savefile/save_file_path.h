#pragma once

#include <filesystem>

namespace pantrino {

// Where the one save lives: "c:\ｋｕｒ.dat" on Windows; elsewhere "ｋｕｒ.dat" in the game's data folder,
// $XDG_DATA_HOME/pantrino (by default ~/.local/share/pantrino). The folder is made by the first save.
std::filesystem::path saveFilePath();

// The data folder's save file for the given $XDG_DATA_HOME and home folder (either may be null or empty).
std::filesystem::path saveFilePathFor(const char* xdgDataHome, const char* home);

} // namespace pantrino
