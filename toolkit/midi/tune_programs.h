#pragma once

#include <bitset>
#include <compare>
#include <cstdint>
#include <map>
#include <vector>

#include "music_constants.h"

namespace pantrino {

// An instrument of a SoundFont, by its bank and program.
struct MidiProgram {
    int bank, program;
    auto operator<=>(const MidiProgram&) const = default;
};

// Every instrument a Standard MIDI File selects, as FluidSynth picks it: channel 10 plays bank 128, the
// others the bank of their track's latest bank select (its high byte); and a channel's piano or standard
// kit, where it plays a note before its track selects a program. What the player does not read is passed
// over: FluidSynth then loads what the tune selects as it plays. With each, the keys it may play: every key
// played on a channel counts for every instrument that channel selects anywhere in the tune, so no note is
// left out whatever the tracks' order.
using Keys = std::bitset<128>;
using InstrumentKeys = std::map<MidiProgram, Keys>;
InstrumentKeys instrumentsOf(const std::vector<std::uint8_t>& tune);

} // namespace pantrino
