#include <gtest/gtest.h>

#include <vector>

#include "midi_test_support.h"
#include "toolkit/midi/fluid_messages.h"
#include "toolkit/midi/fluid_view_loader.h"
#include "toolkit/midi/sound_font_file.h"
#include "toolkit/midi/sound_font_view.h"

namespace pantrino {
namespace {

using namespace testing;
using Bytes = std::vector<std::uint8_t>;

const char* const soundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// A synthesizer set up as the game's, with the whole SoundFont or, given a view, the part of it the view
// holds; it plays a tune and renders it.
class Synth {
  public:
    explicit Synth(const SoundFontView* view) {
        fluid_settings_setint(settings_.get(), "synth.dynamic-sample-loading", 1);
        fluid_settings_setstr(settings_.get(), "player.timing-source", "sample");
        synth_.reset(new_fluid_synth(settings_.get()));
        if (view) {
            EXPECT_TRUE(addViewLoader(settings_.get(), synth_.get()));
            ViewReading reading(*view);
            font_ = fluid_synth_sfload(synth_.get(), soundFont, 1);
        } else {
            font_ = fluid_synth_sfload(synth_.get(), soundFont, 1);
        }
        EXPECT_NE(font_, FLUID_FAILED);
    }
    std::vector<float> play(const Bytes& tune, double seconds) {
        FluidPtr<fluid_player_t> player{new_fluid_player(synth_.get()), delete_fluid_player};
        EXPECT_EQ(fluid_player_add_mem(player.get(), tune.data(), tune.size()), FLUID_OK);
        EXPECT_EQ(fluid_player_play(player.get()), FLUID_OK);
        std::vector<float> left(static_cast<std::size_t>(seconds * 44100)), right(left.size());
        for (std::size_t done = 0; done < left.size(); done += 64) {
            float* out[] = {left.data() + done, right.data() + done};
            float* fx[] = {out[0], out[1], out[0], out[1]};
            fluid_synth_process(synth_.get(), static_cast<int>(std::min<std::size_t>(64, left.size() - done)),
                                4, fx, 2, out);
        }
        left.insert(left.end(), right.begin(), right.end());
        return left;
    }

  private:
    FluidPtr<fluid_settings_t> settings_{new_fluid_settings(), delete_fluid_settings};
    FluidPtr<fluid_synth_t> synth_{nullptr, delete_fluid_synth};
    int font_ = FLUID_FAILED;
};

double loudest(const std::vector<float>& sound) {
    double peak = 0;
    for (float s : sound)
        peak = std::max(peak, double{std::abs(s)});
    return peak;
}

// Notes of half a second on channels set to a bank and a program.
struct Part {
    int channel, bank, program;
    std::vector<int> keys;
};
Bytes tuneOf(const std::vector<Part>& parts) {
    MidiTrack track;
    for (const auto& [channel, bank, program, keys] : parts) {
        track.push_back(control(0, channel, 0, bank));
        track.push_back(pantrino::program(0, channel, program));
        for (int key : keys) {
            track.push_back(noteOn(0, channel, key, 100));
            track.push_back(noteOff(ticksPerBeat, channel, key));
        }
    }
    return midiFileBytes({track}, ticksPerBeat, 2 * ticksPerBeat);
}

// With only the part of the SoundFont a tune can sound, the tune renders to the same samples as with the
// whole SoundFont, bit for bit, FluidSynth's substitutions for what the SoundFont lacks included; a key the
// tune does not play is not there.
TEST(ViewLoader, aTunesPartOfTheSoundFontSoundsExactlyAsTheWhole) {
    std::string whyNot;
    const auto file = SoundFontFile::open(soundFont, whyNot);
    ASSERT_TRUE(file) << whyNot;
    const struct {
        const char* name;
        std::vector<Part> parts;
    } cases[] = {
        {"a piano chord and a bass note", {{0, 0, 0, {60, 64, 67}}, {1, 0, 33, {28}}}},
        {"drums", {{9, 0, 0, {35, 38, 42, 49}}}},
        {"a bank the SoundFont lacks plays bank 0's program", {{2, 8, 16, {60}}}},
        {"a kit it lacks plays the standard kit", {{9, 0, 77, {38}}}},
    };
    for (const auto& [name, parts] : cases) {
        SCOPED_TRACE(name);
        const Bytes tune = tuneOf(parts);
        const SoundFontView view(*file, subsetFor(file->tables(), instrumentsOf(tune)));
        Synth whole(nullptr), part(&view);
        const auto expected = whole.play(tune, 1.5);
        EXPECT_GT(loudest(expected), 0.01);
        EXPECT_TRUE(part.play(tune, 1.5) == expected);
    }

    const Bytes kick = tuneOf({{9, 0, 0, {36}}}), cymbal = tuneOf({{9, 0, 0, {49}}});
    const SoundFontView view(*file, subsetFor(file->tables(), instrumentsOf(kick)));
    Synth whole(nullptr), part(&view);
    EXPECT_GT(loudest(whole.play(cymbal, 1.0)), 0.01);
    EXPECT_LT(loudest(part.play(cymbal, 1.0)), 1e-6); // what is left of the reverb's start
}

} // namespace
} // namespace pantrino
