#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace pantrino {

// The eight saved texts, in the order of the line.
using SavedItems = std::array<std::string, 8>;

// The one line of the save file: each text in double quotes, separated by commas, ended by CR LF.
std::string saveLine(const SavedItems& items);

// The eight texts of the save file's first line, or nothing when any of them is missing or not a finite
// number. Besides the exact line it takes what a hand-edited or copied file may hold: LF alone or extra CRs
// before it, no line end, blanks around items and inside their quotes, items without quotes, a leading UTF-8
// byte order mark, and anything after the eighth item's comma. What follows the first line is not read.
std::optional<SavedItems> readSaveLine(std::string_view content);

} // namespace pantrino
