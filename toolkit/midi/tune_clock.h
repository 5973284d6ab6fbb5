#pragma once

#include <cstdint>
#include <vector>

namespace pantrino {

// The tick a Standard MIDI File has reached after `seconds` of playing, by its division and every tempo
// change of its tracks (120 beats a minute until the first); -1 when it is no such file. Past its last
// event the ticks go on at the last tempo.
std::int64_t tickAt(const std::vector<std::uint8_t>& tune, double seconds);

} // namespace pantrino
