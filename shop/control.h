#pragma once

#include <string_view>

namespace pantrino {

// What the rules can show and hide: the shop window's pictures and buttons, and the three windows.
enum class Control {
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
    f0,       // title window
    F1,       // shop window
    frmMain,  // music window
};

std::string_view controlName(Control c);

} // namespace pantrino
