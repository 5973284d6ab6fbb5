#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace pantrino {

// A field's text read as a number: the leading number of the text, 0 when there is none.
double valueOf(std::string_view text);

// The text written back for a number. Whole numbers below 10^15 print as plain digits; other values in the
// shortest form that reads back exactly; values beyond the largest finite double saturate at it.
std::string textOf(double value);

// A number's text and what that text reads back as: one conversion for a field's text and its value.
// Held in place: the rules write a field's text without making a string of it first.
struct NumberText {
    std::array<char, 32> chars; // the longest shortest form of a double has 24; only length of them are set
    std::uint8_t length = 0;
    double value = 0;
    std::string_view text() const { return {chars.data(), length}; }
};
NumberText numberText(double value);

// The whole text as a finite number (blanks around it allowed), or nothing.
std::optional<double> readNumber(std::string_view text);

// A count a player typed: full-width digits, signs, point and blanks count as their ASCII forms.
std::optional<double> readTypedNumber(std::string_view text);

} // namespace pantrino
