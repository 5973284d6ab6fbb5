#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pantrino {

// One event of a track: its status byte (0xFF for a meta event, 0xF0 for system exclusive), a meta event's
// type (else -1), its tick in the track and its data.
struct TrackEvent {
    int track, status, type;
    std::int64_t tick;
    const std::uint8_t* data;
    std::uint32_t size;
};

// A Standard MIDI File as FluidSynth's player reads it: its header's division (ticks a beat, or frames a
// second and ticks a frame where the high bit is set; 0 without a header), each track's events up to where
// the player stops, and why it stops there (empty when it reads every track).
struct MidiFile {
    std::uint32_t division = 0;
    std::vector<TrackEvent> events;
    std::string why;
};
MidiFile readMidiFile(const std::vector<std::uint8_t>& tune);

// Why FluidSynth's player would refuse a tune's bytes, or why they ask too much of it; empty when it can
// play them.
std::string whyNotPlayable(const std::vector<std::uint8_t>& tune);

// The tick a tune has reached after `seconds` of playing, by its division and its tempo changes (120 beats a
// minute until the first); -1 when it is no Standard MIDI File the player plays by beats. Past its last
// event the ticks go on at the last tempo.
std::int64_t tickAt(const std::vector<std::uint8_t>& tune, double seconds);

// The notes a tune holds at a tick: struck before it and not released yet, as the player plays them.
struct HeldNote {
    int channel, key, velocity;
};
std::vector<HeldNote> notesHeldAt(const std::vector<std::uint8_t>& tune, std::int64_t tick);

} // namespace pantrino
