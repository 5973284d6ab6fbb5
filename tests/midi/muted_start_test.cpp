#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "midi_test_support.h"
#include "toolkit/midi/fluid_engine.h"

namespace pantrino {
namespace {

using namespace testing;
using namespace std::chrono_literals;

const fs::path smallSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";
constexpr double audible = 0.003; // RMS of a quiet passage at the synthesizer's normal gain

double rms(const std::vector<float>& sound) {
    double sum = 0;
    for (float s : sound)
        sum += double{s} * s;
    return sound.empty() ? 0 : std::sqrt(sum / static_cast<double>(sound.size()));
}

// Organ notes of a second each, at 0 s, 5 s and 35 s: which one sounds tells where the tune is.
std::vector<std::uint8_t> signpostTune() {
    MidiTrack track{program(0, 0, organ)};
    for (long beat : {0, 10, 70}) {
        track.push_back(noteOn(beat * ticksPerBeat, 0, 60, 100));
        track.push_back(noteOff((beat + 2) * ticksPerBeat, 0, 60));
    }
    return midiFileBytes({track}, ticksPerBeat, 74 * ticksPerBeat);
}

// A game started with the music left off: the engine is muted before the music window asks for its tune.
class MutedStart : public InTuneFolder {
  protected:
    void SetUp() override {
        InTuneFolder::SetUp();
        writeFile("signposts.mid", signpostTune());
        startMuted();
    }
    void startMuted() {
        device_.reset();
        engine_.reset();
        engine_.emplace(FluidEngineOptions{.soundFonts = {smallSoundFont},
                                           .offline = true,
                                           .clock = [this] { return now_.load(); }},
                        told.tell);
        device_.emplace(*engine_);
        engine_->setMuted(true);
        device_->send("open signposts.mid alias MIDI");
        device_->send("play MIDI notify");
    }

    void pass(std::chrono::milliseconds time) { now_ = now_.load() + time; }

    ToldLines told;
    std::atomic<std::chrono::steady_clock::time_point> now_{std::chrono::steady_clock::time_point{} + 1h};
    std::optional<FluidEngine> engine_;
    std::optional<MidiDevice> device_;
};

// Nothing of the music is opened while nobody hears it: no sound module, SoundFont or output.
TEST_F(MutedStart, opensNothingUntilTheFirstM) {
    pass(10s);
    EXPECT_EQ(rms(engine_->render(0.5)), 0);
    EXPECT_FALSE(engine_->opened());
    device_->send("close MIDI notify");
    device_->send("open signposts.mid alias MIDI");
    device_->send("play MIDI notify");
    EXPECT_FALSE(engine_->opened());

    engine_->setMuted(false);
    EXPECT_TRUE(engine_->opened());
    EXPECT_TRUE(told.taken().empty());
}

// The first M brings the tune in where the clock has taken it, as the second M does after a mute: a few
// seconds in (rendered unheard up to there) or further on (sought), never from its start.
TEST_F(MutedStart, theFirstMPlaysTheTuneWhereTheClockSays) {
    const struct {
        const char* name;
        std::chrono::milliseconds muted;
        double quiet, untilNote; // the note at the clock's place is still to come
    } cases[] = {{"three seconds in", 3s, 0.5, 2.5}, {"thirty-three seconds in", 33s, 0.5, 2.5}};
    for (const auto& [name, muted, quiet, untilNote] : cases) {
        SCOPED_TRACE(name);
        startMuted();
        pass(muted);
        engine_->setMuted(false);
        EXPECT_LT(rms(engine_->render(quiet)), audible) << "the tune's first note sounded";
        EXPECT_GT(rms(engine_->render(untilNote)), audible) << "the note due at the clock's place";
    }
}

// A stop while nothing is opened drops the tune that waited: the first M then opens nothing.
TEST_F(MutedStart, aStopBeforeTheFirstMLeavesNothingToOpen) {
    device_->send("close MIDI notify");
    engine_->setMuted(false);
    EXPECT_FALSE(engine_->opened());
}

} // namespace
} // namespace pantrino
