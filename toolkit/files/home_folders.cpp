/*
 * Finds the user's folders from environment values, falling back on the password database or a
 * folder under home.
 */
#include "home_folders.h"

#include <cstdlib>

#include <pwd.h>
#include <unistd.h>

namespace pantrino {

std::filesystem::path homeFolder() {
    const char* home = std::getenv("HOME");
    if (!home || !*home)
        if (const passwd* user = getpwuid(getuid())) home = user->pw_dir;
    // Without a password entry either, the path comes back empty.
    return home ? home : "";
}

std::filesystem::path baseFolder(const char* value, const std::filesystem::path& home,
                                 std::string_view fallback) {
    if (value && std::filesystem::path(value).is_absolute()) return value;
    return home / fallback;
}

} // namespace pantrino
