#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace pantrino {

// The settings by key: "group/name" (or a bare "name") to its value's text.
using SettingValues = std::map<std::string, std::string, std::less<>>;

// The settings an INI text holds, as the desktop's settings library writes it ("[music]", then
// "muted=true"): keys of [General] are bare names; a name's "\" is a "/" of the key; a value in double quotes
// loses them and its backslash escapes. Blank lines, comments (";" or "#") and lines without "=" are passed
// over; of a key given twice the last counts.
SettingValues readSettingsText(std::string_view text);

// The INI text that readSettingsText (and the desktop's settings library) reads back as the same values.
std::string settingsText(const SettingValues& values);

} // namespace pantrino
