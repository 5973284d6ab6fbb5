/*
 * Looks up a control's name by using the enumerator's numeric value as the index into a fixed
 * array.
 */
#include "control.h"

#include <array>

namespace pantrino {

std::string_view controlName(Control c) {
    static constexpr std::array<std::string_view, 16> names{
        "th",   "sh",   "bh",  "bp",    "kahou",    "syoh", "hako", "tsp",
        "sp",   "tp",   "kahok", "toks", "Command5", "f0",   "F1",   "frmMain",
    };
    return names[static_cast<std::size_t>(c)];
}

} // namespace pantrino
