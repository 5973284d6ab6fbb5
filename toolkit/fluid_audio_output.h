#pragma once

#include <string>

#include "fluid_owners.h"

namespace pantrino {

// The sound output in use, or why there is none.
struct AudioOutput {
    FluidAudioDriverPtr driver;
    std::string name;   // the FluidSynth driver that opened
    std::string whyNot; // when none did: each driver tried with FluidSynth's reason
};

// FluidSynth tries only the one driver it is told: this tries ours in turn, each calling `render` for its
// sound, and keeps the first that opens. Their failures go into whyNot, not onto standard error.
AudioOutput openAudioOutput(fluid_settings_t* settings, fluid_audio_func_t render, void* data);

} // namespace pantrino
