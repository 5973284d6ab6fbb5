#pragma once

// The texts the soak feeds the rules: field values of every size and form, the counts a player might type
// into "仕入れる" and the answers to "特殊仕入れ".

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <string_view>

#include "shop/field.h"
#include "shop/flavours.h"
#include "shop/number_text.h"
#include "soak_random.h"

namespace pantrino::soak {

inline constexpr double largest = std::numeric_limits<double>::max();

// Values where double arithmetic turns: the largest double and its neighbours, and the funds whose square
// (the trick "桁外れにいい鯵味") or sixfold sales overflow.
inline const std::array<double, 8> edgeValues{
    largest,
    std::nextafter(largest, 0.0),
    largest / 2,
    largest / 6,
    std::sqrt(largest),
    std::nextafter(std::sqrt(largest), largest),
    std::numeric_limits<double>::denorm_min(),
    std::numeric_limits<double>::min(),
};

using ValueMaker = double (*)(SoakRandom&);

inline const std::array<ValueMaker, 6> valueKinds{
    [](SoakRandom& r) { return static_cast<double>(r.integer(-200, 200)); },
    [](SoakRandom& r) { return std::trunc(r.between(-1e15, 1e15)); },
    [](SoakRandom& r) {
        return static_cast<double>(r.integer(-100000, 100000)) / static_cast<double>(r.integer(1, 1000));
    },
    [](SoakRandom& r) { return std::ldexp(r.between(-1, 1), -static_cast<int>(r.integer(1, 1074))); },
    [](SoakRandom& r) {
        return r.between(-10, 10) * std::pow(10.0, static_cast<double>(r.integer(15, 307)));
    },
    [](SoakRandom& r) { return (r.percent(50) ? -1 : 1) * r.pick(edgeValues); },
};

inline double wildValue(SoakRandom& r) {
    return r.pick(valueKinds)(r);
}

// Forms a number may be written in: the game's own, and what a hand-edited save might hold.
inline constexpr std::array<const char*, 6> printfForms{"%.17g", "%.15g", "%g", "%+.10e", "%.3f", "%.0f"};

// A text that readNumber takes as finite: the soak starts only from shops whose fields are numbers.
inline std::string numberText(double v, SoakRandom& r) {
    const std::size_t form = r.below(printfForms.size() + 1);
    if (form == printfForms.size() || std::abs(v) > 1e20) return textOf(v);
    std::array<char, 128> buf{};
    std::snprintf(buf.data(), buf.size(), printfForms[form], v);
    std::string text(buf.data());
    return readNumber(text) ? text : textOf(v);
}

struct PlausibleRange {
    Field field;
    long long low, high;
};

// What a played game holds, so that the story's branches are reached as often as the wild values.
inline constexpr std::array<PlausibleRange, 13> plausibleRanges{{
    {Field::day, 1, 40},
    {Field::funds, -2000, 60000},
    {Field::stock, -300, 3000},
    {Field::goodsSold, 0, 400},
    {Field::cleanliness, -60, 110},
    {Field::spiritFree, -60, 110},
    {Field::signboardPaint, -60, 110},
    {Field::popularity, -100, 1200},
    {Field::heirloom, 0, 2},
    {Field::flavourInDemand, 0, 5},
    {Field::tuneRequest, 0, 6},
    {Field::latestDraw, 0, 99},
    {Field::hintCycleDay, 0, 25},
}};

// The fields the soak drives and checks. `ot` holds the music's status line and `kuk` no rule touches.
inline constexpr std::array<Field, plausibleRanges.size()> drivenFields = [] {
    std::array<Field, plausibleRanges.size()> fields{};
    for (std::size_t i = 0; i < fields.size(); ++i)
        fields[i] = plausibleRanges[i].field;
    return fields;
}();

inline std::string fieldText(const PlausibleRange& range, unsigned wildPercent, SoakRandom& r) {
    const double v =
        r.percent(wildPercent) ? wildValue(r) : static_cast<double>(r.integer(range.low, range.high));
    return numberText(v, r);
}

// Counts typed into "仕入れる": numbers of every size, full-width digits, blanks, words and garbage.
inline constexpr auto fixedCounts = std::to_array<std::string_view>({
    "",
    " ",
    "　",
    "0",
    "-0",
    "１２０",
    "－１００",
    "＋５",
    "１．５",
    "　３０　",
    " 42 ",
    "inf",
    "-inf",
    "nan",
    "INF",
    "1e999",
    "-1e999",
    "1e308",
    "-1e308",
    "1e-400",
    "abc",
    "12abc",
    "１２a",
    "0x10",
    "1,000",
    "--5",
    "+-3",
    "五十",
    "１２３４５６７８９０１２３４５６７８９０",
});

// A digit string: the largest double written out in full, or one just beyond it.
inline std::string longDigits(SoakRandom& r) {
    return r.percent(50) ? "17976931348623157" + std::string(292, '0') : "2" + std::string(308, '0');
}

// A whole number in full-width digits, U+FF10 to U+FF19 (EF BC 90 to 99 in UTF-8), with "－".
inline std::string fullWidth(long long n) {
    std::string wide;
    for (char c : std::to_string(n)) {
        if (c == '-') {
            wide += "－";
            continue;
        }
        wide += {static_cast<char>(0xEF), static_cast<char>(0xBC), static_cast<char>(0x90 + (c - '0'))};
    }
    return wide;
}

inline std::string typedCount(SoakRandom& r) {
    switch (r.below(5)) {
    case 0:
        return std::string(r.pick(fixedCounts));
    case 1:
        return std::to_string(r.integer(-1000, 1000));
    case 2:
        return fullWidth(r.integer(-1000, 1000));
    case 3:
        return r.percent(20) ? longDigits(r) : numberText(wildValue(r), r);
    default:
        return numberText(r.between(-1, 1) * static_cast<double>(r.integer(1, 100000)), r);
    }
}

inline constexpr std::string_view squareFunds = "桁外れにいい鯵味";
inline constexpr std::string_view hugePopularity = "桁外れに印象に残る鯵味";

// Answers to "特殊仕入れ": every accepted flavour, the trick names, near misses and nothing.
inline constexpr auto otherAnswers = std::to_array<std::string_view>({
    "",
    "味",
    "胡麻味",
    "チーズ",
    "チーズ味 ",
    "桁外れにいい鯵",
    "桁外れにいい鯵味　",
    "コーヒー",
    "xyz",
});

inline std::string flavourAnswer(SoakRandom& r) {
    const std::size_t k = r.below(10);
    if (k < 3) return std::string(k == 0 ? hugePopularity : squareFunds);
    if (k < 7) {
        const auto& answers = r.pick(flavours).answers;
        for (std::size_t i = r.below(answers.size());; i = (i + 1) % answers.size())
            if (!answers[i].empty()) return std::string(answers[i]);
    }
    return std::string(r.pick(otherAnswers));
}

} // namespace pantrino::soak
