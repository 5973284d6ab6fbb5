#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "midi_test_support.h"
#include "sound_font_builder.h"
#include "toolkit/midi/fluid_messages.h"
#include "toolkit/midi/release_tails.h"

namespace pantrino {
namespace {

using namespace testing;

constexpr int sampleModes = 54, releaseVolEnv = 38; // generators
constexpr int sustainPedal = 64, sostenutoPedal = 66;
constexpr int chunk = 256; // frames, as the game renders them
constexpr double chunkSeconds = double{chunk} / 44100;

// A note of two looped layers, one whose release takes 2 s to fall 96 dB and one whose release takes 0.5 s,
// loud enough that FluidSynth renders each until it is 90 dB down; played without reverb or chorus, so
// that only the note is heard.
class Tails : public InTuneFolder {
  protected:
    void SetUp() override {
        InTuneFolder::SetUp();
        TestSoundFont font;
        font.samples = 1;
        font.halfWave = 5;
        font.loudness = 15000;
        font.presets = {{"Two layers", 0, 0, {{.plays = 0}}}};
        font.instruments = {{"Two layers",
                             0,
                             0,
                             {{.plays = 0, .generators = {{sampleModes, 1}, {releaseVolEnv, 1200}}},
                              {.plays = 0, .generators = {{sampleModes, 1}, {releaseVolEnv, -1200}}}}}};
        const auto file = folder / "layers.sf2";
        writeFile(file, font.bytes());
        // As the game loads samples: with the whole SoundFont read at once, FluidSynth would convert the
        // samples on OpenMP's threads, whose pool ThreadSanitizer cannot follow.
        fluid_settings_setint(settings_.get(), "synth.dynamic-sample-loading", 1);
        fluid_settings_setint(settings_.get(), "synth.reverb.active", 0);
        fluid_settings_setint(settings_.get(), "synth.chorus.active", 0);
        synth_.reset(new_fluid_synth(settings_.get()));
        ASSERT_NE(fluid_synth_sfload(synth_.get(), file.c_str(), 1), FLUID_FAILED);
    }

    // Renders for `seconds` in the game's chunks, the tails told after each when `following`: the voices
    // sounding and the level after each chunk.
    struct Heard {
        std::vector<int> voices;
        std::vector<double> level; // RMS
    };
    Heard render(double seconds, bool following) {
        Heard heard;
        std::vector<float> left(chunk), right(chunk);
        for (double at = 0; at < seconds; at += chunkSeconds) {
            std::fill(left.begin(), left.end(), 0.0f);
            std::fill(right.begin(), right.end(), 0.0f);
            float* out[] = {left.data(), right.data()};
            float* fx[] = {out[0], out[1], out[0], out[1]};
            fluid_synth_process(synth_.get(), chunk, 4, fx, 2, out);
            if (following) tails_.follow(synth_.get(), chunk);
            double sum = 0;
            for (float s : left)
                sum += double{s} * s;
            heard.voices.push_back(fluid_synth_get_active_voice_count(synth_.get()));
            heard.level.push_back(std::sqrt(sum / chunk));
        }
        return heard;
    }
    void cc(int control, int value) { fluid_synth_cc(synth_.get(), 0, control, value); }
    void noteOn() { fluid_synth_noteon(synth_.get(), 0, 60, 127); }
    void noteOff() { fluid_synth_noteoff(synth_.get(), 0, 60); }

    // When, after the start of a rendering, fewer than `voices` sounded first.
    static double fewerThan(const Heard& heard, int voices) {
        for (std::size_t i = 0; i < heard.voices.size(); ++i)
            if (heard.voices[i] < voices) return static_cast<double>(i) * chunkSeconds;
        return -1;
    }

  private:
    FluidPtr<fluid_settings_t> settings_{new_fluid_settings(), delete_fluid_settings};
    FluidPtr<fluid_synth_t> synth_{nullptr, delete_fluid_synth};
    ReleaseTails tails_;
};

// Each layer ends once its own release has taken it 50 dB below where the key let it go, 50/96 of its
// release time, where FluidSynth alone renders it to at least 90 dB below; what sounds until then is as
// loud as FluidSynth's own.
TEST_F(Tails, eachLayerOfAReleasedNoteEndsOnce50DecibelsBelowWhereTheKeyLetItGo) {
    constexpr double shortRelease = 0.5, longRelease = 2; // seconds, for 96 dB
    for (const bool following : {true, false}) {
        SCOPED_TRACE(following ? "the tails followed" : "FluidSynth alone");
        noteOn();
        const Heard held = render(0.3, following);
        noteOff();
        const Heard released = render(2.5, following);
        EXPECT_EQ(held.voices.back(), 2);
        if (!following) {
            EXPECT_GT(fewerThan(released, 2), shortRelease * 90 / 96);
            EXPECT_GT(fewerThan(released, 1), longRelease * 90 / 96);
            continue;
        }
        EXPECT_NEAR(fewerThan(released, 2), shortRelease * 50 / 96, 0.02);
        EXPECT_NEAR(fewerThan(released, 1), longRelease * 50 / 96, 0.02);
        // The long layer alone, a chunk before it ends: 50 dB below where it was released (half the sound
        // then, the short layer the other half).
        const auto before = static_cast<std::size_t>(longRelease * 50 / 96 / chunkSeconds) - 2;
        EXPECT_NEAR(20 * std::log10(released.level[before] / (held.level.back() / 2)), -50, 2);
    }
}

// A key held down, a key let go with the sustain pedal down, and one let go with the sostenuto pedal
// holding it: each note sounds on as long as it is held, at the level it had, and then rings its release.
TEST_F(Tails, notesHeldByTheirKeyOrAPedalSoundOn) {
    const struct {
        const char* what;
        int pedal; // -1: the key is held
    } cases[] = {
        {"the key held", -1}, {"the sustain pedal", sustainPedal}, {"the sostenuto pedal", sostenutoPedal}};
    for (const auto& [what, pedal] : cases) {
        SCOPED_TRACE(what);
        if (pedal == sustainPedal) cc(pedal, 127);
        noteOn();
        if (pedal == sostenutoPedal) cc(pedal, 127); // it holds the notes down as it is pressed
        const Heard first = render(0.3, true);
        if (pedal >= 0) noteOff();
        const Heard later = render(3, true);
        EXPECT_EQ(later.voices.back(), 2);
        EXPECT_NEAR(later.level.back() / first.level.back(), 1, 0.05);
        // Let go at last, it rings its own release: 0.4 s in, the short layer is gone and the long one 19 dB
        // down.
        if (pedal >= 0)
            cc(pedal, 0);
        else
            noteOff();
        const Heard ringing = render(0.4, true);
        EXPECT_EQ(ringing.voices.back(), 1);
        EXPECT_NEAR(20 * std::log10(ringing.level.back() / (first.level.back() / 2)), -96 * 0.4 / 2, 2);
        render(2.5, true);
    }
}

} // namespace
} // namespace pantrino
