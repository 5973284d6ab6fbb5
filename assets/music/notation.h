#pragma once

// Plays a written tune into MIDI tracks: the conductor first, then one track per voice.

#include "midi_writer.h"
#include "score.h"

namespace pantrino {

inline constexpr int ticksPerBeat = 480;

struct Performance {
    std::vector<MidiTrack> tracks;
    long endTick = 0;
    double seconds = 0; // to the end of the last track, final release included
    int notes = 0;
};

// Throws std::runtime_error naming the voice and bar of a mistake in the tables.
Performance perform(const Tune& tune);

} // namespace pantrino
