#pragma once

// FluidSynth's declarations only: the library itself is opened at run time, by the sound thread at the
// first tune, so that the game starts without it and the forty libraries it brings.
#include <fluidsynth.h>

#include <memory>
#include <string>

#include "opened_library.h"
#include "told_once.h"

namespace pantrino {

// Every FluidSynth function the music uses, named once.
// clang-format off
#define PANTRINO_FLUID_FUNCTIONS(F)  \
    F(fluid_set_log_function)        \
    F(new_fluid_settings)            \
    F(delete_fluid_settings)         \
    F(fluid_settings_setint)         \
    F(fluid_settings_setstr)         \
    F(new_fluid_synth)               \
    F(delete_fluid_synth)            \
    F(new_fluid_defsfloader)         \
    F(delete_fluid_sfloader)         \
    F(fluid_sfloader_set_callbacks)  \
    F(fluid_synth_add_sfloader)      \
    F(fluid_synth_sfload)            \
    F(fluid_synth_sfunload)          \
    F(fluid_synth_pin_preset)        \
    F(fluid_synth_process)           \
    F(fluid_synth_system_reset)      \
    F(fluid_synth_set_bank_offset)   \
    F(fluid_synth_program_change)    \
    F(fluid_synth_all_sounds_off)    \
    F(new_fluid_player)              \
    F(delete_fluid_player)           \
    F(fluid_player_add_mem)          \
    F(fluid_player_play)             \
    F(fluid_player_seek)             \
    F(fluid_player_get_total_ticks)  \
    F(new_fluid_audio_driver2)       \
    F(delete_fluid_audio_driver)
// clang-format on

// libfluidsynth, opened for as long as this lives.
class FluidLibrary : public OpenedLibrary {
  public:
    FluidLibrary();

    // FluidSynth's errors outside a capture, each told in one line there from now on, whichever thread
    // FluidSynth is on; with null, printed on standard error.
    void tellMessagesTo(ToldOnce* tell) const;

#define PANTRINO_FLUID_POINTER(name) decltype(&::name) name = nullptr;
    PANTRINO_FLUID_FUNCTIONS(PANTRINO_FLUID_POINTER)
#undef PANTRINO_FLUID_POINTER
};

// Owns a FluidSynth object and frees it with its own delete function.
template <class T> using FluidPtr = std::unique_ptr<T, void (*)(T*)>;

// While alive, FluidSynth's errors on this thread are kept here instead of printed, for an attempt whose
// failure the caller tells in a line of its own. FluidSynth's warnings are never shown: they mean nothing
// to a player.
class FluidErrors {
  public:
    FluidErrors();
    ~FluidErrors();
    FluidErrors(const FluidErrors&) = delete;
    FluidErrors& operator=(const FluidErrors&) = delete;

    // The errors since the last call, joined by "; ".
    std::string take();
    void add(const char* message);

  private:
    std::string text_;
    FluidErrors* outer_;
};

} // namespace pantrino
