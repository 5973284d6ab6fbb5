#pragma once

// Standard MIDI File bytes from timed events. Knows nothing about tunes.

#include <cstdint>
#include <string_view>
#include <vector>

namespace pantrino {

struct MidiEvent {
    long tick;
    int order; // among events on the same tick: settings, then note-offs, then note-ons
    std::vector<std::uint8_t> bytes;
};

using MidiTrack = std::vector<MidiEvent>;

// Channels count from 0 here, as on the wire.
MidiEvent noteOn(long tick, int channel, int key, int velocity);
MidiEvent noteOff(long tick, int channel, int key);
MidiEvent control(long tick, int channel, int controller, int value);
MidiEvent program(long tick, int channel, int program);
MidiEvent trackName(long tick, std::string_view name);
MidiEvent tempo(long tick, std::uint32_t microsecondsPerBeat);
MidiEvent timeSignature(long tick, int beatsPerBar);
MidiEvent keySignature(long tick, int sharps, bool minor);

// Format 1; every track gets its end-of-track event at endTick.
std::vector<std::uint8_t> midiFileBytes(std::vector<MidiTrack> tracks, int ticksPerBeat, long endTick);

} // namespace pantrino
