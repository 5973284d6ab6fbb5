#pragma once

// Standard MIDI File bytes from timed events. Knows nothing about tunes.

#include <cstdint>
#include <string_view>
#include <vector>

namespace tunes {

struct MidiEvent {
    long tick;
    int order; // among events on the same tick: settings, then note-offs, then note-ons
    std::vector<std::uint8_t> bytes;
};

using MidiTrack = std::vector<MidiEvent>;

// Channels count from 0 here, as on the wire.
MidiEvent note_on(long tick, int channel, int key, int velocity);
MidiEvent note_off(long tick, int channel, int key);
MidiEvent control(long tick, int channel, int controller, int value);
MidiEvent program(long tick, int channel, int program);
MidiEvent track_name(long tick, std::string_view name);
MidiEvent tempo(long tick, std::uint32_t microseconds_per_beat);
MidiEvent time_signature(long tick, int beats_per_bar);
MidiEvent key_signature(long tick, int sharps, bool minor);

// Format 1; every track gets its end-of-track event at end_tick.
std::vector<std::uint8_t> smf_bytes(std::vector<MidiTrack> tracks, int ticks_per_beat, long end_tick);

} // namespace tunes
