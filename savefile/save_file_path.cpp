/*
 * Builds the save's path from the environment without creating anything on disk.
 */
#include "save_file_path.h"

#include <cstdlib>

#include "toolkit/files/home_folders.h"

namespace pantrino {

std::filesystem::path saveFilePathFor(const char* xdgDataHome, const char* home) {
    const std::filesystem::path name(u8"ｋｕｒ.dat");
    // A null home becomes an empty string before baseFolder gets it.
    return baseFolder(xdgDataHome, home ? home : "", ".local/share") / "pantrino" / name;
}

std::filesystem::path saveFilePath() {
    return saveFilePathFor(std::getenv("XDG_DATA_HOME"), homeFolder().c_str());
}

} // namespace pantrino
