#pragma once

namespace pantrino {

// Where the family sword is, as the heirloom field holds it.
enum class Heirloom {
    held = 0,
    sold = 1,
    boughtBack = 2,
};

} // namespace pantrino
