#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <vector>

namespace pantrino {

struct MidiProgram {
    int bank, program;
    auto operator<=>(const MidiProgram&) const = default;
};

// The piano and drum kit each channel starts with and returns to at every reset: kept for the whole run,
// so that a reset never waits for their samples.
inline constexpr std::array resetPrograms{MidiProgram{0, 0}, MidiProgram{128, 0}};

// Every instrument a Standard MIDI File selects, as FluidSynth picks it: channel 10 plays bank 128, the
// others the bank of their track's latest bank select (its high byte), sorted, each once. What cannot be
// read is passed over: FluidSynth then loads what the tune selects as it plays.
std::vector<MidiProgram> programsOf(const std::vector<std::uint8_t>& tune);

} // namespace pantrino
