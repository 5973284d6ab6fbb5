#pragma once

namespace pantrino {

// Where the family sword is, as itks holds it.
enum class Heirloom {
    held = 0,
    sold = 1,
    boughtBack = 2,
};

} // namespace pantrino
