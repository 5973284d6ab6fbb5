/*
 * Reads XDG_CONFIG_HOME and the home folder in one function and passes them to the other, which
 * builds the path from what it is given.
 */
#include "settings_file_path.h"

#include <cstdlib>

#include "toolkit/files/home_folders.h"

namespace pantrino {

std::filesystem::path settingsFilePathFor(const char* xdgConfigHome, const std::filesystem::path& home) {
    return baseFolder(xdgConfigHome, home, ".config") / "pantrino" / "pantrino.conf";
}

std::filesystem::path settingsFilePath() {
    return settingsFilePathFor(std::getenv("XDG_CONFIG_HOME"), homeFolder());
}

} // namespace pantrino
