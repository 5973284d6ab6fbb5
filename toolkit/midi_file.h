#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace pantrino {

// What the music needs to know of a Standard MIDI File before FluidSynth's player gets it.
struct MidiFileSummary {
    int format = 0;
    int tracks = 0;
    int division = 0;           // ticks per quarter note
    std::uint64_t lastTick = 0; // of the last event of the longest track
    double seconds = 0;         // how long the player runs, following the tempo changes of every track
};

// Empty unless the bytes are a format 0 or 1 file timed in ticks per quarter note (what FluidSynth plays)
// whose tracks all lie whole within them and hold well-formed events.
std::optional<MidiFileSummary> summarizeMidiFile(std::span<const std::uint8_t> bytes);

} // namespace pantrino
