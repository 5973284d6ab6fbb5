// The sound module: everything that calls FluidSynth or libpulse, linked against both and opened by the
// sound thread at the first tune, so that the game starts without the forty libraries FluidSynth brings.

#include <dlfcn.h>

#include <memory>

#include "fluid_messages.h"
#include "fluid_view_loader.h"
#include "music_constants.h"
#include "pulse_output.h"
#include "release_tails.h"
#include "synthesizer.h"

namespace pantrino {

namespace {

// A bank offset past every bank: while it is set, no channel finds an instrument.
constexpr int outOfReach = 10000;

// The game's tunes hold at most 19 voices at once; the rest are notes dying away in their release, which
// FluidSynth takes first when all are in use, the quietest and oldest first. With 64 no note is cut and no
// 100 ms of any tune is 0.2 dB softer than with FluidSynth's 256, where the busiest passages hold 119, each
// rendered to the end of its release however faint (bench_tune_levels --compare).
constexpr int gamePolyphony = 64;

// ALSA prints its own lines when there is no sound card, past FluidSynth's log: silenced while FluidSynth's
// ALSA output opens.
void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}
void silenceAlsa(bool silent) {
    using Handler = decltype(&ignoreAlsaMessage);
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD);
    if (!alsa) return;
    if (auto set = reinterpret_cast<int (*)(Handler)>(dlsym(alsa, "snd_lib_error_set_handler")))
        set(silent ? ignoreAlsaMessage : nullptr);
    dlclose(alsa);
}

// FluidSynth's errors go to the game's lines for as long as this lives, made first and freed last.
struct MessagesTold {
    explicit MessagesTold(ToldOnce& tell) { tellFluidMessagesTo(&tell); }
    ~MessagesTold() { tellFluidMessagesTo(nullptr); }
    MessagesTold(const MessagesTold&) = delete;
    MessagesTold& operator=(const MessagesTold&) = delete;
};

class FluidSynthesizer final : public Synthesizer {
  public:
    FluidSynthesizer(ToldOnce& tell, Voicing voicing) : told_(tell), voicing_(voicing) {}

    // False with why not when FluidSynth would not make a part.
    bool make(std::string& whyNot) {
        if (!settings_) return whyNot = "FluidSynth could not make its settings", false;
        // Locking the samples into memory fails for ordinary users and buys nothing here. Only the samples
        // of the instruments selected are loaded, not all 148 MB of the full General MIDI SoundFont.
        fluid_settings_setint(settings_.get(), "synth.lock-memory", 0);
        fluid_settings_setint(settings_.get(), "synth.dynamic-sample-loading", 1);
        // The player advances with the sound we render, not on a timer thread of its own.
        fluid_settings_setstr(settings_.get(), "player.timing-source", "sample");
        // Its reset, in the audio thread, would select the piano on every channel and so load it there: the
        // engine resets the channels before each tune instead.
        fluid_settings_setint(settings_.get(), "player.reset-synth", 0);
        if (voicing_ == Voicing::game)
            fluid_settings_setint(settings_.get(), "synth.polyphony", gamePolyphony);
        synth_.reset(new_fluid_synth(settings_.get()));
        if (!synth_) return whyNot = "FluidSynth could not make a synthesizer", false;
        interpolate();
        if (!addViewLoader(settings_.get(), synth_.get()))
            return whyNot = "FluidSynth could not make a SoundFont loader", false;
        return true;
    }

    int load(const SoundFontView& view, std::string& errors) override {
        FluidErrors caught;
        ViewReading reading(view);
        // Channels get their instruments before each tune, never the piano every channel starts with.
        const int part = fluid_synth_sfload(synth_.get(), view.file().path().c_str(), 0);
        // Their samples load now, rather than in the audio output's thread when the tune selects them.
        if (part != FLUID_FAILED)
            for (const auto& preset : view.presets())
                fluid_synth_pin_preset(synth_.get(), part, preset.bank, preset.program);
        errors += caught.take();
        return part == FLUID_FAILED ? -1 : part;
    }
    void unload(int part) override { fluid_synth_sfunload(synth_.get(), part, 0); }

    // The reset lets the notes go into their release and clears the sustain pedal, controllers and programs
    // the last tune left; the sounds-off after it cuts them (in the other order the reset brings the
    // release back). With the part's banks out of reach meanwhile, the channels are left without an
    // instrument rather than on the piano, whose samples would load.
    void reset(int part) override {
        if (part >= 0) fluid_synth_set_bank_offset(synth_.get(), part, outOfReach);
        fluid_synth_system_reset(synth_.get());
        interpolate(); // the reset brings back the default
        if (part >= 0) fluid_synth_set_bank_offset(synth_.get(), part, 0);
        fluid_synth_all_sounds_off(synth_.get(), -1);
    }

    bool play(const std::vector<std::uint8_t>& tune, const InstrumentKeys& instruments,
              std::string& errors) override {
        // The instrument a reset gives each channel, where the tune plays it (then it is in).
        for (int channel = 0; channel < 16; ++channel)
            if (instruments.contains({channel == drumChannel ? drumBank : 0, 0}))
                fluid_synth_program_change(synth_.get(), channel, 0);
        FluidErrors caught;
        FluidPtr<fluid_player_t> next{new_fluid_player(synth_.get()), delete_fluid_player};
        // The player copies the file, and reads it on its first tick in the audio output's thread.
        if (next && fluid_player_add_mem(next.get(), tune.data(), tune.size()) == FLUID_OK &&
            fluid_player_play(next.get()) == FLUID_OK) {
            player_ = std::move(next);
            tuneRead_ = false;
            return true;
        }
        errors += caught.take();
        return false;
    }
    bool playing() const override { return player_ != nullptr; }
    // FluidSynth counts the tune's length through every event of every track each time it is asked, and the
    // engine asks as each chunk renders: once read, the tune stays read until the next.
    bool tuneRead() const override {
        return tuneRead_ || (tuneRead_ = player_ && fluid_player_get_total_ticks(player_.get()) != 0);
    }
    bool seek(int tick) override { return fluid_player_seek(player_.get(), tick) == FLUID_OK; }
    void strike(const std::vector<HeldNote>& notes) override {
        for (const auto& [channel, key, velocity] : notes)
            fluid_synth_noteon(synth_.get(), channel, key, velocity);
    }
    void stop() override {
        player_.reset();
        fluid_synth_all_sounds_off(synth_.get(), -1);
    }
    void render(int frames, float* left, float* right) override {
        float* out[] = {left, right};
        float* fx[] = {left, right, left, right}; // the effects, mixed into the dry sound
        fluid_synth_process(synth_.get(), frames, 4, fx, 2, out);
        if (voicing_ == Voicing::game) tails_.follow(synth_.get(), frames);
    }

    bool openOutput(SoundSource& source, std::string& whyNot) override {
        pulse_ = std::make_unique<PulseOutput>(source, sampleRate);
        if (pulse_->playing()) return true;
        whyNot = "pulseaudio: " + pulse_->whyNot;
        // Without a sound server, FluidSynth's ALSA output: four periods of 1024. Not sdl2: it cannot render
        // through our callback. Never the file driver.
        fluid_settings_setstr(settings_.get(), "audio.driver", "alsa");
        fluid_settings_setint(settings_.get(), "audio.period-size", 1024);
        fluid_settings_setint(settings_.get(), "audio.periods", 4);
        const auto render = [](void* data, int frames, int, float*[], int nout, float* out[]) {
            if (nout < 2) return FLUID_FAILED;
            static_cast<SoundSource*>(data)->render(frames, out[0], out[1]);
            return FLUID_OK;
        };
        FluidErrors errors;
        silenceAlsa(true);
        driver_.reset(new_fluid_audio_driver2(settings_.get(), render, &source));
        silenceAlsa(false);
        const std::string why = errors.take();
        if (driver_) return pulse_.reset(), whyNot.clear(), true;
        whyNot += "; alsa: " + (why.empty() ? "did not open" : why);
        // Neither: the sound server may come later, and is waited for.
        if (pulse_->waitForServer()) return true;
        pulse_.reset();
        return false;
    }

  private:
    // Linear between samples: fourth order costs a seventh more of all the work, for a difference a
    // listener does not hear (under 0.2 dB in any 100 ms of the tunes).
    void interpolate() {
        if (voicing_ == Voicing::game) fluid_synth_set_interp_method(synth_.get(), -1, FLUID_INTERP_LINEAR);
    }

    // In the order they are made, so that they are freed in reverse.
    MessagesTold told_;
    const Voicing voicing_;
    FluidPtr<fluid_settings_t> settings_{new_fluid_settings(), delete_fluid_settings};
    FluidPtr<fluid_synth_t> synth_{nullptr, delete_fluid_synth};
    FluidPtr<fluid_player_t> player_{nullptr, delete_fluid_player};
    ReleaseTails tails_;
    mutable bool tuneRead_ = false; // the player has read the tune it plays
    std::unique_ptr<PulseOutput> pulse_;
    FluidPtr<fluid_audio_driver_t> driver_{nullptr, delete_fluid_audio_driver};
};

} // namespace

} // namespace pantrino

extern "C" __attribute__((visibility("default"))) pantrino::Synthesizer*
pantrino_make_synthesizer(pantrino::ToldOnce& tell, pantrino::Voicing voicing, std::string& whyNot) {
    auto synthesizer = std::make_unique<pantrino::FluidSynthesizer>(tell, voicing);
    return synthesizer->make(whyNot) ? synthesizer.release() : nullptr;
}
