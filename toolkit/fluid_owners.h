#pragma once

#include <fluidsynth.h>

#include <memory>

namespace pantrino {

// Owners for FluidSynth's objects, each freed by its own delete function.
template <auto deleteFn> struct FluidDeleter {
    template <class T> void operator()(T* object) const { deleteFn(object); }
};

using FluidSettingsPtr = std::unique_ptr<fluid_settings_t, FluidDeleter<delete_fluid_settings>>;
using FluidSynthPtr = std::unique_ptr<fluid_synth_t, FluidDeleter<delete_fluid_synth>>;
using FluidPlayerPtr = std::unique_ptr<fluid_player_t, FluidDeleter<delete_fluid_player>>;
using FluidAudioDriverPtr = std::unique_ptr<fluid_audio_driver_t, FluidDeleter<delete_fluid_audio_driver>>;

// A SoundFont belongs to the synthesizer that loaded it; unloading also drops the presets the channels hold.
struct SoundFontUnloader {
    fluid_synth_t* synth = nullptr;
    void operator()(fluid_sfont_t* font) const { fluid_synth_sfunload(synth, fluid_sfont_get_id(font), 1); }
};
using FluidSoundFontPtr = std::unique_ptr<fluid_sfont_t, SoundFontUnloader>;

inline FluidSoundFontPtr loadSoundFont(fluid_synth_t* synth, const char* file) {
    int id = fluid_synth_sfload(synth, file, 1);
    fluid_sfont_t* font = id == FLUID_FAILED ? nullptr : fluid_synth_get_sfont_by_id(synth, id);
    return FluidSoundFontPtr(font, SoundFontUnloader{synth});
}

} // namespace pantrino
