#pragma once

#include <string_view>

namespace pantrino {

// The blanks a number's text may have around it, and those between a save line's items.
inline constexpr std::string_view numberBlanks = " \t\r\n";
inline constexpr std::string_view itemBlanks = " \t";

// s without the given blanks at either end.
constexpr std::string_view trimmed(std::string_view s, std::string_view blanks) {
    const auto first = s.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(blanks) - first + 1);
}

// s without the given blanks at its start.
constexpr std::string_view withoutLeading(std::string_view s, std::string_view blanks) {
    const auto first = s.find_first_not_of(blanks);
    return first == std::string_view::npos ? std::string_view{} : s.substr(first);
}

} // namespace pantrino
