#include "number_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "trimmed.h"

namespace pantrino {
namespace {

constexpr double largest = std::numeric_limits<double>::max();

struct Leading {
    std::size_t used = 0;  // characters read; 0 when the text does not start with a number
    bool overflow = false; // beyond the largest finite double: saturated
};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The power of ten of a decimal number's first significant digit: 2 for "123", -3 for "0.00456e0",
// 331 for "34…(340 digits)e-9". Only the sign matters here, so very long texts are clamped.
long decimalMagnitude(std::string_view number) {
    constexpr long clamp = 1'000'000'000;
    std::size_t i = 0;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
    long position = 0;     // digits before the point, less leading zeros
    long leadingZeros = 0; // zeros after the point before the first significant digit
    bool significant = false, afterPoint = false;
    for (; i < number.size() && (isDigit(number[i]) || number[i] == '.'); ++i) {
        if (number[i] == '.') {
            afterPoint = true;
        } else if (significant) {
            if (!afterPoint && position < clamp) ++position;
        } else if (number[i] != '0') {
            significant = true;
            if (!afterPoint) position = 1;
        } else if (afterPoint && leadingZeros < clamp) {
            ++leadingZeros;
        }
    }
    long exponent = 0;
    if (i < number.size() && (number[i] == 'e' || number[i] == 'E')) {
        ++i;
        const bool negative = i < number.size() && number[i] == '-';
        if (i < number.size() && (number[i] == '+' || number[i] == '-')) ++i;
        for (; i < number.size() && isDigit(number[i]); ++i)
            if (exponent < clamp) exponent = exponent * 10 + (number[i] - '0');
        if (negative) exponent = -exponent;
    }
    return (position > 0 ? position - 1 : -leadingZeros - 1) + exponent;
}

// Reads the decimal number at the start of s. Words such as "inf" and "nan" are not numbers here.
Leading parseLeading(std::string_view s, double& out) {
    std::size_t sign = 0;
    if (!s.empty() && s.front() == '+') sign = 1;
    const char* first = s.data() + sign;
    const char* last = s.data() + s.size();
    const char* digits = !sign && first != last && *first == '-' ? first + 1 : first;
    if (digits == last || !(isDigit(*digits) || *digits == '.')) return {};
    auto [ptr, ec] = std::from_chars(first, last, out, std::chars_format::general);
    if (ptr == first) return {};
    Leading result{static_cast<std::size_t>(ptr - s.data()), false};
    if (ec == std::errc::result_out_of_range) {
        // Out of range either way: the number's own magnitude tells which.
        const bool tiny = decimalMagnitude({first, static_cast<std::size_t>(ptr - first)}) < 0;
        // Underflow reads as zero; overflow saturates.
        out = tiny ? 0.0 : (*first == '-' ? -largest : largest);
        result.overflow = !tiny;
    }
    return result;
}

// Whole numbers up to this many digits are read and written as integers: exact in a double, and the same
// digits as the general reading and the fixed printing give, at a fraction of their cost.
constexpr std::size_t wholeDigits = 15;
constexpr double wholeBound = 1e15;

// A leading "-?digits" that ends the number; nothing when a point, an exponent or too many digits follow.
std::optional<double> leadingWhole(std::string_view s) {
    std::size_t i = 0;
    const bool negative = !s.empty() && s.front() == '-';
    if (negative) ++i;
    const std::size_t first = i;
    long long n = 0;
    for (; i < s.size() && isDigit(s[i]); ++i) {
        if (i - first == wholeDigits) return std::nullopt;
        n = n * 10 + (s[i] - '0');
    }
    if (i == first) return std::nullopt;
    if (i < s.size() && (s[i] == '.' || s[i] == 'e' || s[i] == 'E')) return std::nullopt;
    const auto v = static_cast<double>(n);
    return negative ? -v : v; // "-0" reads as -0, as the general reading has it
}

// Into the text's own buffer, which already holds a number of about as many digits: no allocation.
void writeWhole(long long n, std::string& text) {
    std::array<char, 24> chars; // 15 digits and a sign
    char* end = std::to_chars(chars.data(), chars.data() + chars.size(), n).ptr;
    text.assign(chars.data(), end);
}

} // namespace

double valueOf(std::string_view text) {
    text = trimmed(text, numberBlanks);
    if (const auto whole = leadingWhole(text)) return *whole;
    double v = 0;
    return parseLeading(text, v).used == 0 ? 0 : v;
}

std::string textOf(double value) {
    std::string text;
    writeNumber(value, text);
    return text;
}

double numberValue(double value) {
    if (std::isnan(value) || value == 0) return 0;
    if (std::isinf(value)) return value > 0 ? largest : -largest;
    // Whole numbers print as their digits; every other value in the shortest form that reads back exactly.
    return value;
}

void writeNumber(double value, std::string& text) {
    // Whole numbers first: nearly every number the rules write; -0 is written as 0.
    if (std::abs(value) < wholeBound) {
        const auto whole = static_cast<long long>(value);
        if (static_cast<double>(whole) == value) {
            writeWhole(whole, text);
            return;
        }
    }
    if (std::isnan(value)) {
        writeWhole(0, text);
        return;
    }
    if (std::isinf(value)) value = value > 0 ? largest : -largest;
    std::array<char, 32> chars; // the longest shortest form of a double has 24
    char* end = std::to_chars(chars.data(), chars.data() + chars.size(), value).ptr;
    text.assign(chars.data(), end);
}

std::optional<double> readNumber(std::string_view text) {
    text = trimmed(text, numberBlanks);
    if (text.empty()) return std::nullopt;
    double v = 0;
    const Leading read = parseLeading(text, v);
    // "1e999" does not read as a finite number, though valueOf saturates it.
    if (read.used == 0 || read.used != text.size() || read.overflow) return std::nullopt;
    return v;
}

std::optional<double> readTypedNumber(std::string_view text) {
    // Full-width forms are U+FF01..U+FF5E, three bytes in UTF-8: EF BC 81..EF BD 9E; U+3000 is E3 80 80.
    // U+2212 MINUS SIGN (E2 88 92) is what some Japanese input methods type for a minus.
    std::string ascii;
    ascii.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
        if (i + 2 < text.size() && b(0) == 0xE3 && b(1) == 0x80 && b(2) == 0x80) {
            ascii += ' ';
            i += 3;
            continue;
        }
        if (i + 2 < text.size() && b(0) == 0xE2 && b(1) == 0x88 && b(2) == 0x92) {
            ascii += '-';
            i += 3;
            continue;
        }
        if (i + 2 < text.size() && b(0) == 0xEF && (b(1) == 0xBC || b(1) == 0xBD)) {
            const unsigned code = 0xFF00u + ((b(1) - 0xBCu) << 6) + (b(2) & 0x3Fu);
            const char c = static_cast<char>(code - 0xFEE0u);
            if (isDigit(c) || c == '+' || c == '-' || c == '.' || c == 'e' || c == 'E') {
                ascii += c;
                i += 3;
                continue;
            }
        }
        ascii += text[i];
        ++i;
    }
    return readNumber(ascii);
}

} // namespace pantrino
