#pragma once

#include <array>

#include "field.h"

namespace pantrino {

// The fields the save keeps, in the order of the line.
inline constexpr std::array<Field, 8> savedFields{Field::tks, Field::itks, Field::sys,  Field::sd,
                                                  Field::bd,  Field::td,   Field::kane, Field::nink};

} // namespace pantrino
