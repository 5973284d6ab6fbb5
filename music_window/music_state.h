#pragma once

#include <cstdint>

namespace pantrino {

// The music window's private fields. Ticks are signed so that an early difference against an
// unset nowTick comes out negative rather than wrapping into a huge running time.
struct MusicState {
    std::int64_t startTick = 0; // when the current tune was last started, or 0
    std::int64_t nowTick = 0;   // clock at the latest tick while playing; reads as 0 until first set
    int playCount = 0;          // starts of the main tune by creation and by the loop since the last stop
    std::uint8_t playing = 0;   // 1 while a tune is meant to play
};

} // namespace pantrino
