#pragma once

#include <array>
#include <string_view>

#include "enum_table.h"

namespace pantrino {

// The shop's named fields; each is a label of the shop window and its text is the value.
enum class Field {
    tks,  // day number
    kane, // funds, in G
    sys,  // goods in stock
    rks,  // goods sold at the last day's end
    sd,   // cleanliness level
    bd,   // spirit-free level
    td,   // signboard paint level
    nink, // popularity
    itks, // heirloom: 0 held, 1 sold, 2 bought back
    nisy, // flavour in demand, 0 none
    oh,   // tune request for the music window
    kbk,  // the latest random draw
    kbkk, // the weekly cycle test
    ot,   // copy of the music window's status line
    kuk,  // a label no rule refers to
};

inline constexpr int fieldCount = 15;

struct FieldInfo {
    Field field;
    std::string_view name;
    std::string_view initialText;
};

inline constexpr std::array<FieldInfo, fieldCount> fieldTable{{
    {Field::tks, "tks", "1"},
    {Field::kane, "kane", "2000"},
    {Field::sys, "sys", "1000"},
    {Field::rks, "rks", "0"},
    {Field::sd, "sd", "0"},
    {Field::bd, "bd", "0"},
    {Field::td, "td", "0"},
    {Field::nink, "nink", "0"},
    {Field::itks, "itks", "0"},
    {Field::nisy, "nisy", "0"},
    {Field::oh, "oh", "0"},
    {Field::kbk, "kbk", "0"},
    {Field::kbkk, "kbkk", "0"},
    {Field::ot, "ot", "Label3"},
    {Field::kuk, "kuk", "0"},
}};

static_assert(followsEnum(fieldTable, &FieldInfo::field, Field::kuk));

constexpr std::string_view fieldName(Field f) {
    return fieldTable[static_cast<int>(f)].name;
}

} // namespace pantrino
