#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "enum_table.h"

namespace pantrino {

// What the player can click and what the rules show and hide: the windows' pictures and buttons, and the
// three windows. The title window's buttons carry its name f0 before theirs.
enum class Control {
    // The shop window's pictures and buttons the rules show and hide.
    th,
    sh,
    bh,
    bp,
    kahou,
    syoh,
    hako,
    tsp,
    sp,
    tp,
    kahok,
    toks,
    Command5, // the save button
    // The shop window's other buttons.
    Command1,
    Command2,
    Command3,
    Command4,
    Command6,
    Command7,
    // The title window's buttons.
    f0Command1,
    f0Command2,
    f0Command4,
    f0Command5,
    f0Command6,
    f0Command7,
    // The windows.
    f0,      // title window
    F1,      // shop window
    frmMain, // music window
};

struct ControlInfo {
    Control control;
    std::string_view name; // the widget's object name in its window
};

inline constexpr std::array<ControlInfo, 28> controlTable{{
    {Control::th, "th"},
    {Control::sh, "sh"},
    {Control::bh, "bh"},
    {Control::bp, "bp"},
    {Control::kahou, "kahou"},
    {Control::syoh, "syoh"},
    {Control::hako, "hako"},
    {Control::tsp, "tsp"},
    {Control::sp, "sp"},
    {Control::tp, "tp"},
    {Control::kahok, "kahok"},
    {Control::toks, "toks"},
    {Control::Command5, "Command5"},
    {Control::Command1, "Command1"},
    {Control::Command2, "Command2"},
    {Control::Command3, "Command3"},
    {Control::Command4, "Command4"},
    {Control::Command6, "Command6"},
    {Control::Command7, "Command7"},
    {Control::f0Command1, "Command1"},
    {Control::f0Command2, "Command2"},
    {Control::f0Command4, "Command4"},
    {Control::f0Command5, "Command5"},
    {Control::f0Command6, "Command6"},
    {Control::f0Command7, "Command7"},
    {Control::f0, "f0"},
    {Control::F1, "F1"},
    {Control::frmMain, "frmMain"},
}};

inline constexpr std::size_t controlCount = controlTable.size();

static_assert(followsEnum(controlTable, &ControlInfo::control, Control::frmMain));

constexpr std::string_view controlName(Control c) {
    return controlTable[static_cast<std::size_t>(c)].name;
}

} // namespace pantrino
