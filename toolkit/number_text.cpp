#include "number_text.h"

#include <array>
#include <charconv>
#include <cctype>
#include <cmath>
#include <limits>

namespace pantrino {
namespace {

constexpr double largest = std::numeric_limits<double>::max();

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string_view trim(std::string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

struct Leading {
    std::size_t used = 0;   // characters read; 0 when the text does not start with a number
    bool overflow = false;  // beyond the largest finite double: saturated
};

// Reads the decimal number at the start of s. Words such as "inf" and "nan" are not numbers here.
Leading parseLeading(std::string_view s, double& out) {
    std::size_t sign = 0;
    if (!s.empty() && s.front() == '+') sign = 1;
    const char* first = s.data() + sign;
    const char* last = s.data() + s.size();
    const char* digits = !sign && first != last && *first == '-' ? first + 1 : first;
    if (digits == last || !(std::isdigit(static_cast<unsigned char>(*digits)) || *digits == '.')) return {};
    auto [ptr, ec] = std::from_chars(first, last, out, std::chars_format::general);
    if (ptr == first) return {};
    Leading result{static_cast<std::size_t>(ptr - s.data()), false};
    if (ec == std::errc::result_out_of_range) {
        const std::string_view text(first, static_cast<std::size_t>(ptr - first));
        const auto e = text.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && text.substr(e + 1).starts_with('-');
        // Underflow reads as zero; overflow saturates.
        out = tiny ? 0.0 : (*first == '-' ? -largest : largest);
        result.overflow = !tiny;
    }
    return result;
}

} // namespace

double valueOf(std::string_view text) {
    text = trim(text);
    double v = 0;
    return parseLeading(text, v).used == 0 ? 0 : v;
}

std::string textOf(double value) {
    if (std::isnan(value)) return "0";
    if (std::isinf(value)) value = value > 0 ? largest : -largest;
    if (value == 0) return "0"; // also -0
    std::array<char, 64> buf{};
    if (std::abs(value) < 1e15 && std::trunc(value) == value) {
        auto [p, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::fixed, 0);
        return std::string(buf.data(), p);
    }
    auto [p, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), value);
    return std::string(buf.data(), p);
}

std::optional<double> readNumber(std::string_view text) {
    text = trim(text);
    if (text.empty()) return std::nullopt;
    double v = 0;
    const Leading read = parseLeading(text, v);
    // "1e999" does not read as a finite number, though valueOf saturates it.
    if (read.used == 0 || read.used != text.size() || read.overflow) return std::nullopt;
    return v;
}

std::optional<double> readTypedNumber(std::string_view text) {
    // Full-width forms are U+FF01..U+FF5E, three bytes in UTF-8: EF BC 81..EF BD 9E; U+3000 is E3 80 80.
    std::string ascii;
    ascii.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const auto b = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
        if (i + 2 < text.size() && b(0) == 0xE3 && b(1) == 0x80 && b(2) == 0x80) {
            ascii += ' ';
            i += 3;
            continue;
        }
        if (i + 2 < text.size() && b(0) == 0xEF && (b(1) == 0xBC || b(1) == 0xBD)) {
            const unsigned code = 0xFF00u + ((b(1) - 0xBCu) << 6) + (b(2) & 0x3Fu);
            const char c = static_cast<char>(code - 0xFEE0u);
            if ((c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.') {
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
