#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "midi_test_support.h"
#include "toolkit/midi/midi_file.h"

namespace pantrino {
namespace {

using namespace testing;

struct ClockCase {
    const char* name;
    std::vector<std::uint8_t> tune;
    double seconds;
    std::int64_t tick;
};

TEST(TuneClock, CountsTicksThroughEveryTempoChange) {
    const MidiTrack notes{noteOn(0, 0, 60, 100), noteOff(4 * ticksPerBeat, 0, 60)};
    // Twice as fast from the second beat on, set in a track of its own.
    const MidiTrack faster{tempo(2 * ticksPerBeat, 250000)};
    // As FluidSynth's player plays it, a tempo of zero plays the rest of the tune at once.
    const MidiTrack stopped{tempo(2 * ticksPerBeat, 0)};
    std::vector<std::uint8_t> smpte = midiFileBytes({notes}, ticksPerBeat, 4 * ticksPerBeat);
    smpte[12] = static_cast<std::uint8_t>(-25); // 25 frames a second of 40 ticks
    smpte[13] = 40;
    const std::vector<ClockCase> cases = {
        {"the default tempo", midiFileBytes({notes}, ticksPerBeat, 4 * ticksPerBeat), 1.5, 3 * ticksPerBeat},
        {"before the change", midiFileBytes({notes, faster}, ticksPerBeat, 4 * ticksPerBeat), 0.5,
         ticksPerBeat},
        {"after the change", midiFileBytes({notes, faster}, ticksPerBeat, 4 * ticksPerBeat), 1.5,
         4 * ticksPerBeat},
        {"past the end, at the last tempo", midiFileBytes({faster}, ticksPerBeat, 4 * ticksPerBeat), 3,
         10 * ticksPerBeat},
        {"before a tempo of zero", midiFileBytes({notes, stopped}, ticksPerBeat, 4 * ticksPerBeat), 0.5,
         ticksPerBeat},
        {"after a tempo of zero", midiFileBytes({notes, stopped}, ticksPerBeat, 4 * ticksPerBeat), 1.5,
         std::numeric_limits<std::int64_t>::max()},
        {"frames, not beats: a division the player refuses", smpte, 2, -1},
        {"not a tune", {'R', 'I', 'F', 'F', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, 1, -1},
        {"cut inside its header", {'M', 'T', 'h', 'd'}, 1, -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(tickAt(c.tune, c.seconds), c.tick) << c.name;
}

} // namespace
} // namespace pantrino
