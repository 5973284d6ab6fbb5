/*
 * Checks that numbers survive the trip into text and back, and that text from elsewhere reads by
 * each reader's own rules. textOf and writeNumber produce the text; valueOf takes a leading number
 * and falls back to 0, readNumber yields nothing for a number too large, and readTypedNumber
 * judges a typed answer as a whole. Small tables pin the special cases, while seeded sweeps
 * compare results with std::to_chars, std::from_chars and numberValue.
 */
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shop/number_text.h"

namespace pantrino {
namespace {

// Conversions saturate here instead of reaching infinity: "1e999" reads as this value, and
// infinity is written as its text.
constexpr double largest = std::numeric_limits<double>::max();

TEST(NumberText, TextOfWritesWholeNumbersPlainAndOthersShortest) {
    struct Case {
        double value;
        const char* text;
    };
    // A whole number stays plain below 1e15 in magnitude, even where an exponent would be shorter:
    // 1000000 is not written as 1e+06, but 1e15 becomes 1e+15. Negative zero and NaN both write as
    // 0, so neither can be recovered from the text.
    const Case cases[] = {
        {0, "0"},
        {-0.0, "0"},
        {2000, "2000"},
        {-950, "-950"},
        {-50, "-50"},
        {1000000, "1000000"},
        {999999999999999, "999999999999999"},
        {12.5, "12.5"},
        {-0.5, "-0.5"},
        {0.1, "0.1"},
        {1e15, "1e+15"},
        {1e300, "1e+300"},
        {std::numeric_limits<double>::infinity(), "1.7976931348623157e+308"},
        {-std::numeric_limits<double>::infinity(), "-1.7976931348623157e+308"},
        {std::nan(""), "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textOf(c.value), c.text) << c.value;
}

TEST(NumberText, EveryWrittenTextReadsBack) {
    // Infinities and NaN are left out because they do not read back as themselves.
    // 3.9999999999999996 is the last double before 4, so rounding away its final digit would show.
    const double values[] = {0,
                             1,
                             -1,
                             2000,
                             12.5,
                             -950,
                             1.0 / 3,
                             4e15,
                             123456789.125,
                             1e-300,
                             largest,
                             -largest,
                             50000.5,
                             3.9999999999999996};
    for (double v : values) {
        const std::string t = textOf(v);
        EXPECT_EQ(valueOf(t), v) << t;
        // ASSERT, not EXPECT, because the next line dereferences the optional, which is undefined
        // when it is empty.
        ASSERT_TRUE(readNumber(t).has_value()) << t;
        EXPECT_EQ(*readNumber(t), v) << t;
    }
}

// Whole numbers are written and read through integer conversion: their texts and values must be those the
// double conversions give, over every small number and millions of larger ones.
TEST(NumberText, WholeNumbersMatchTheDoubleConversions) {
    // Fixed form with precision 0 gives every digit and no exponent. The buffer is ample for what
    // check passes: at most 15 digits and a sign.
    const auto fixedText = [](double v) {
        std::array<char, 64> buf{};
        auto [p, ec] = std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, 0);
        return std::string(buf.data(), p);
    };
    // from_chars stops at the first character that cannot continue the number and leaves v alone
    // when there is no number, so "12e1" gives 120 and "-" gives 0.
    const auto generalValue = [](const std::string& t) {
        double v = 0;
        std::from_chars(t.data(), t.data() + t.size(), v, std::chars_format::general);
        return v;
    };
    long long failures = 0;
    // Zero skips the text comparison because to_chars writes -0.0 as "-0" where textOf writes "0".
    // Sign bits are compared apart, since -0.0 == 0.0. Only ten failures are printed, but all are
    // counted for the check at the end.
    const auto check = [&](double v, const std::string& suffix) {
        const std::string t = textOf(v);
        const std::string read = t + suffix;
        const double expected = generalValue(read);
        const double got = valueOf(read);
        if ((v != 0 && t != fixedText(v)) || got != expected || std::signbit(got) != std::signbit(expected)) {
            if (++failures <= 10) ADD_FAILURE() << v << " wrote " << t << ", " << read << " read as " << got;
        }
    };
    for (long long n = -300000; n <= 300000; ++n)
        check(static_cast<double>(n), "");
    std::mt19937_64 random(20261220);
    // None of these can extend the digits before it, so the value read must stay that of the
    // digits alone.
    const std::string suffixes[] = {"", "abc", ",5", "-3", "+", " G"};
    // powers[i] is 10 to the i, up to 1e15. Picking the count of digits first keeps short numbers
    // frequent; a plain draw below 1e15 would have 15 digits nine times in ten.
    long long powers[16] = {1};
    for (int i = 1; i < 16; ++i)
        powers[i] = powers[i - 1] * 10;
    for (int i = 0; i < 2'000'000; ++i) {
        // Every count of digits up to 15 alike, either sign.
        const auto digits = 1 + random() % 15;
        // With digits at 3 this draws 0 to 999. Everything below 1e15 is under 2^53, so the
        // conversion to double is exact.
        const auto n = static_cast<double>(random() % static_cast<unsigned long long>(powers[digits]));
        check(random() % 2 ? n : -n, suffixes[random() % std::size(suffixes)]);
    }
    EXPECT_EQ(failures, 0);
    // Texts the integer reading leaves to the general one, and the leading zeros only a hand can write.
    for (const char* t :
         {"-0", "007", "-0012", "1234567890123456", "99999999999999999999", "12.", "12e1", "-"})
        EXPECT_EQ(valueOf(t), generalValue(t)) << t;
    // EXPECT_EQ takes -0.0 and 0.0 for equal, so the sign needs a check of its own.
    EXPECT_TRUE(std::signbit(valueOf("-0")));
}

// The number a text reads back as is known without writing the text: bit for bit, over special values and
// a million doubles of every kind.
TEST(NumberText, NumberValueIsWhatTheTextReadsBackAs) {
    std::vector<double> values = {0,
                                  -0.0,
                                  7,
                                  -7,
                                  0.1,
                                  1e15,
                                  -1e15,
                                  999999999999999,
                                  1e-320,
                                  largest,
                                  -largest,
                                  std::numeric_limits<double>::infinity(),
                                  -std::numeric_limits<double>::infinity(),
                                  std::nan("")};
    std::mt19937_64 random(7);
    for (int i = 0; i < 1'000'000; ++i) {
        const std::uint64_t bits = random();
        double v = 0;
        std::memcpy(&v, &bits, sizeof v);
        // Odd turns keep the raw bit pattern, which may be subnormal, infinite or NaN. Even turns
        // scale a finite v to at most about 1.8e8 * 99999, near 1.8e13, and round it, giving whole
        // numbers short of 1e15 and zeros of both signs.
        values.push_back(i % 2 ? v : std::round(v * 1e-300 * static_cast<double>(bits % 100000)));
    }
    long long failures = 0;
    for (double v : values) {
        const double read = valueOf(textOf(v)), known = numberValue(v);
        // Bytes are compared because == would let 0.0 pass for -0.0.
        if (std::memcmp(&read, &known, sizeof read) != 0 && ++failures <= 10)
            ADD_FAILURE() << v << " reads back as " << read << ", known as " << known;
    }
    EXPECT_EQ(failures, 0);
}

// A field's text is rewritten in its own buffer: whatever it held before, longer or shorter, plain digits or
// a sentence, nothing of it may show through.
TEST(NumberText, WritingOverATextLeavesOnlyTheNumber) {
    const std::string before[] = {"",
                                  "7",
                                  "-12345",
                                  "123456789012345",
                                  "1.7976931348623157e+308",
                                  "店の汚れがモンスター化した！！（－１０００G）"};
    const double values[] = {0, 5, -5, 99, 100, -100000, 999999999999999, 12.5, largest};
    for (const auto& old : before)
        for (double v : values) {
            // A new copy each time, so every write meets the old text and not the number written
            // before it.
            std::string text = old;
            writeNumber(v, text);
            EXPECT_EQ(text, textOf(v)) << old << " ← " << v;
            EXPECT_EQ(numberValue(v), valueOf(text)) << old << " ← " << v;
        }
}

TEST(NumberText, ValueOfReadsTheLeadingNumber) {
    struct Case {
        const char* text;
        double value;
    };
    // valueOf skips leading blanks and takes one plus sign, neither of which from_chars does, and
    // reads "inf" and "nan" as 0, which from_chars would accept.
    const Case cases[] = {
        {"100", 100},         {"99.5", 99.5}, {"-50", -50}, {" 7 ", 7},    {"+3", 3},
        {"12abc", 12},        {"abc", 0},     {"", 0},      {"Label3", 0}, {"1e999", largest},
        {"-1e999", -largest}, {"1e-999", 0},  {"nan", 0},   {"inf", 0},    {"+-3", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(valueOf(c.text), c.value) << c.text;
}

// Out of a double's range, the number's own size tells overflow from underflow, not the exponent's sign.
TEST(NumberText, OutOfRangeNumbersAreToldApartByTheirMagnitude) {
    const std::string tinyPlain = "0." + std::string(400, '0') + "1";
    // 341 digits, about 3.4e340; the exponent takes off only nine places, and 3.4e331 is still out
    // of range.
    const std::string hugeNegativeExponent = "34" + std::string(339, '4') + "e-0000000000000009";
    const std::string hugePlain = "1" + std::string(400, '0');
    const std::string tinyPositiveExponent = "0." + std::string(400, '0') + "1e+5";
    struct Case {
        std::string text;
        double value;
        bool readsAsNumber;
    };
    // Underflow still counts as a number, zero, while overflow makes readNumber give nothing even
    // though valueOf clamps it to the largest double of its sign.
    const Case cases[] = {
        {tinyPlain, 0, true},
        {"-" + tinyPlain, 0, true},
        {tinyPositiveExponent, 0, true},
        {hugeNegativeExponent, largest, false},
        {"-" + hugeNegativeExponent, -largest, false},
        {hugePlain, largest, false},
        {hugePlain + ".5e-10", largest, false},
        {"1e-999", 0, true},
        {"1e999", largest, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 40));
        EXPECT_EQ(valueOf(c.text), c.value);
        EXPECT_EQ(readNumber(c.text).has_value(), c.readsAsNumber);
    }
}

TEST(NumberText, ValueOfIgnoresWhatFollowsTheNumber) {
    struct Case {
        const char* text;
        double value;
    };
    // An e with no digits after it is not an exponent, and a comma is not a decimal point.
    const Case cases[] = {{"5,0", 5}, {"7e", 7}, {"8e+", 8}};
    for (const auto& c : cases)
        EXPECT_EQ(valueOf(c.text), c.value) << c.text;
}

TEST(NumberText, TypedCountsAcceptFullWidthFormsAndRejectNonNumbers) {
    struct Case {
        const char* text;
        std::optional<double> value;
    };
    // The whole text must be one number once the blanks around it are dropped: "12abc" is refused
    // here where valueOf gives 12. Full-width and ASCII characters may mix, as in １e５. An
    // overflowing number is refused, not clamped.
    const Case cases[] = {
        {"500", 500},
        {"５００", 500},
        {"－１００", -100},
        {"＋５", 5},
        {"１２．５", 12.5},
        {"　３０　", 30},
        {"  42\t", 42},
        {"0", 0},
        {"-100", -100},
        {"1e3", 1000},
        {"１ｅ３", 1000},
        {"１Ｅ３", 1000},
        {"１e５", 100000},
        {"−5", -5},
        {"−１２", -12},
        {"1,000", std::nullopt},
        {"１，０００", std::nullopt},
        {"abc", std::nullopt},
        {"12abc", std::nullopt},
        {"inf", std::nullopt},
        {"nan", std::nullopt},
        {"1e999", std::nullopt},
        {"", std::nullopt},
        {"　", std::nullopt},
        {"五", std::nullopt},
        {"0x10", std::nullopt},
        {"1 2", std::nullopt},
        {"ａ", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(readTypedNumber(c.text), c.value) << c.text;
}

} // namespace
} // namespace pantrino
