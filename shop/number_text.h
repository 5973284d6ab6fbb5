#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pantrino {

// A field's text read as a number: the leading number of the text, 0 when there is none.
double valueOf(std::string_view text);

// The text written back for a number. Whole numbers below 10^15 print as plain digits; other values in the
// shortest form that reads back exactly; values beyond the largest finite double saturate at it.
std::string textOf(double value);

// What textOf(value) reads back as, without writing it: the number itself, but 0 for -0 and NaN, and the
// largest finite double of its sign for an infinity.
double numberValue(double value);

// Writes textOf(value) into text, in the buffer text already has: what it reads back as is
// numberValue(value).
void writeNumber(double value, std::string& text);

// The whole text as a finite number (blanks around it allowed), or nothing.
std::optional<double> readNumber(std::string_view text);

// A count a player typed: full-width digits, signs, point and blanks count as their ASCII forms.
std::optional<double> readTypedNumber(std::string_view text);

} // namespace pantrino
