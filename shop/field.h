#pragma once

#include <array>
#include <string_view>

#include "enum_table.h"

namespace pantrino {

// The shop's fields; each is a label of the shop window, under the short name the table gives it (its
// object name and its place in the save line), and its text is the value.
enum class Field {
    day,
    funds,     // in G
    stock,     // goods in stock
    goodsSold, // at the last day's end
    cleanliness,
    spiritFree, // how free of evil spirits the shop is
    signboardPaint,
    popularity,
    heirloom,        // 0 held, 1 sold, 2 bought back
    flavourInDemand, // 0 none
    tuneRequest,     // for the music window
    latestDraw,      // the latest random draw
    hintCycleDay,    // the day within the weekly cycle of flavour hints
    statusMirror,    // copy of the music window's status line
    unusedLabel,     // a label no rule refers to
};

inline constexpr int fieldCount = 15;

struct FieldInfo {
    Field field;
    std::string_view name;
    std::string_view initialText;
};

inline constexpr std::array<FieldInfo, fieldCount> fieldTable{{
    {Field::day, "tks", "1"},
    {Field::funds, "kane", "2000"},
    {Field::stock, "sys", "1000"},
    {Field::goodsSold, "rks", "0"},
    {Field::cleanliness, "sd", "0"},
    {Field::spiritFree, "bd", "0"},
    {Field::signboardPaint, "td", "0"},
    {Field::popularity, "nink", "0"},
    {Field::heirloom, "itks", "0"},
    {Field::flavourInDemand, "nisy", "0"},
    {Field::tuneRequest, "oh", "0"},
    {Field::latestDraw, "kbk", "0"},
    {Field::hintCycleDay, "kbkk", "0"},
    {Field::statusMirror, "ot", "Label3"},
    {Field::unusedLabel, "kuk", "0"},
}};

static_assert(followsEnum(fieldTable, &FieldInfo::field, Field::unusedLabel));

constexpr std::string_view fieldName(Field f) {
    return fieldTable[static_cast<int>(f)].name;
}

} // namespace pantrino
