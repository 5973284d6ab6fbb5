#pragma once

#include <filesystem>

namespace pantrino {

// Where the settings live: "pantrino.conf" in the game's folder of $XDG_CONFIG_HOME (by default
// ~/.config/pantrino), as the desktop's settings library placed it.
std::filesystem::path settingsFilePath();

// The settings file for the given $XDG_CONFIG_HOME (null, empty or relative: not counted) and home folder.
std::filesystem::path settingsFilePathFor(const char* xdgConfigHome, const std::filesystem::path& home);

} // namespace pantrino
