#pragma once

#include <filesystem>
#include <string_view>

namespace pantrino {

// The user's home folder: $HOME, or the password database's entry when that is unset or empty.
std::filesystem::path homeFolder();

// One of the desktop's base folders ($XDG_DATA_HOME, $XDG_CONFIG_HOME): the variable's value when it is an
// absolute path, else `fallback` under home. A relative value is to be ignored; value may be null.
std::filesystem::path baseFolder(const char* value, const std::filesystem::path& home,
                                 std::string_view fallback);

} // namespace pantrino
