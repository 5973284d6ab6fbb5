#include "fluid_audio_output.h"

#include <dlfcn.h>

#include <array>

#include "fluid_log.h"

namespace pantrino {

namespace {

// In order of preference. Not sdl2: FluidSynth 2.3 can only let it render the synthesizer itself, not
// through a callback of ours, and then a player could be freed while the sound thread runs it. Never the
// file driver: it would write a file where the player expects silence.
constexpr std::array outputs{"pulseaudio", "alsa"};

// ALSA prints its own lines when there is no sound card, past FluidSynth's log. It is loaded by FluidSynth,
// so it is looked up at run time rather than linked; without ALSA there is nothing to silence.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler);

void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

class AlsaMessagesSilenced {
public:
    AlsaMessagesSilenced()
        : set_(reinterpret_cast<AlsaSetErrorHandler>(dlsym(RTLD_DEFAULT, "snd_lib_error_set_handler"))) {
        if (set_) set_(ignoreAlsaMessage);
    }
    ~AlsaMessagesSilenced() {
        if (set_) set_(nullptr); // ALSA's own printer again
    }
    AlsaMessagesSilenced(const AlsaMessagesSilenced&) = delete;
    AlsaMessagesSilenced& operator=(const AlsaMessagesSilenced&) = delete;

private:
    AlsaSetErrorHandler set_;
};

} // namespace

AudioOutput openAudioOutput(fluid_settings_t* settings, fluid_audio_func_t render, void* data) {
    AudioOutput output;
    FluidErrorCapture errors;
    AlsaMessagesSilenced quietAlsa;
    for (const char* name : outputs) {
        fluid_settings_setstr(settings, "audio.driver", name);
        output.driver.reset(new_fluid_audio_driver2(settings, render, data));
        if (output.driver) {
            output.name = name;
            output.whyNot.clear();
            return output;
        }
        std::string why = errors.take();
        if (!output.whyNot.empty()) output.whyNot += "; ";
        output.whyNot += std::string(name) + ": " + (why.empty() ? "did not open" : why);
    }
    return output;
}

} // namespace pantrino
