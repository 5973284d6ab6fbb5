#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "midi_test_support.h"
#include "toolkit/midi/fluid_messages.h"

namespace pantrino {
namespace {

using namespace testing;

// FluidSynth's errors outside an attempt's capture are told in the game's one line each, once; inside a
// capture they are the attempt's to tell; with no one to tell they go to standard error as FluidSynth's.
TEST(FluidMessages, goThroughTheGamesOneLineReporting) {
    FluidPtr<fluid_settings_t> settings{new_fluid_settings(), delete_fluid_settings};
    FluidPtr<fluid_synth_t> synth{new_fluid_synth(settings.get()), delete_fluid_synth};
    ToldLines told;
    tellFluidMessagesTo(&told.tell);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(fluid_synth_sfunload(synth.get(), 4242, 0), FLUID_FAILED);
    {
        FluidErrors errors;
        fluid_synth_sfunload(synth.get(), 4343, 0);
        EXPECT_EQ(errors.take(), "No SoundFont with id = 4343");
    }
    tellFluidMessagesTo(nullptr);
    ::testing::internal::CaptureStderr();
    fluid_synth_sfunload(synth.get(), 4444, 0);
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "fluidsynth: error: No SoundFont with id = 4444\n");
    EXPECT_EQ(told.taken(),
              std::vector<std::string>{"pantrino: music: FluidSynth: No SoundFont with id = 4242"});
}

} // namespace
} // namespace pantrino
