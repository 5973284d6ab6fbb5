/*
 * Builds the save file's path from the environment, creating nothing, with the folder rule in a
 * function that takes its inputs as arguments.
 */
#include "save_file_path.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

namespace pantrino {

std::filesystem::path saveFilePathFor(const char* xdgDataHome, const char* home) {
    const std::filesystem::path name(u8"ｋｕｒ.dat");
    std::filesystem::path data;
    // A relative $XDG_DATA_HOME is to be ignored.
    if (xdgDataHome && std::filesystem::path(xdgDataHome).is_absolute())
        data = xdgDataHome;
    else
        data = std::filesystem::path(home ? home : "") / ".local" / "share";
    return data / "pantrino" / name;
}

std::filesystem::path saveFilePath() {
    const char* home = std::getenv("HOME");
    // An empty HOME counts as unset; the user's password entry then supplies the folder, if there
    // is one.
    if (!home || !*home)
        if (const passwd* user = getpwuid(getuid())) home = user->pw_dir;
    return saveFilePathFor(std::getenv("XDG_DATA_HOME"), home);
}

} // namespace pantrino
