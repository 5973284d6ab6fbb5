#pragma once

#include <array>

#include "shop/field.h"

namespace pantrino {

// The fields the save keeps, in the order of the line.
inline constexpr std::array<Field, 8> savedFields{
    Field::day,        Field::heirloom,       Field::stock, Field::cleanliness,
    Field::spiritFree, Field::signboardPaint, Field::funds, Field::popularity};

} // namespace pantrino
