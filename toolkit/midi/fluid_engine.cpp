#include "fluid_engine.h"

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <utility>

#include "fluid_library.h"
#include "pinned_programs.h"

namespace pantrino {

namespace {

constexpr double sampleRate = 44100;

// The lock is held for no longer than one chunk's rendering, whatever the output's buffer.
constexpr int renderChunk = 1024;

// How long the end waits for the sound thread to free FluidSynth, before the game goes without it.
constexpr auto endWait = std::chrono::milliseconds(50);

struct Output {
    const char* driver;
    int periodSize, periods;
};
// In order of preference. FluidSynth 2.3's PulseAudio output takes one period as its whole buffer and
// ignores the count: 4096 frames are 93 ms, and its thread wakes 11 times a second. ALSA keeps four
// periods of 1024. Not sdl2: it cannot render through our callback. Never the file driver.
constexpr Output outputs[] = {{"pulseaudio", 4096, 2}, {"alsa", 1024, 4}};

// ALSA prints its own lines when there is no sound card, past FluidSynth's log.
using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
void ignoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

class AlsaMessagesSilenced {
  public:
    AlsaMessagesSilenced() {
        if (void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_NOLOAD)) {
            set_ = reinterpret_cast<int (*)(AlsaErrorHandler)>(dlsym(alsa, "snd_lib_error_set_handler"));
            dlclose(alsa);
        }
        if (set_) set_(ignoreAlsaMessage);
    }
    ~AlsaMessagesSilenced() {
        if (set_) set_(nullptr);
    }
    AlsaMessagesSilenced(const AlsaMessagesSilenced&) = delete;
    AlsaMessagesSilenced& operator=(const AlsaMessagesSilenced&) = delete;

  private:
    int (*set_)(AlsaErrorHandler) = nullptr;
};

} // namespace

struct FluidEngine::Sound {
    Sound(FluidEngineOptions o, ToldOnce& t) : options(std::move(o)), tell(t) {}

    const FluidEngineOptions options;
    ToldOnce& tell;

    // Guards everything below; the audio output's thread takes it for each chunk of sound.
    std::mutex mutex;
    std::condition_variable changed;
    enum class State { idle, loading, ready, silent } state = State::idle;
    bool ending = false, ended = false;
    bool muted = false;
    TuneBytes pending; // to start once the synthesizer is ready and the tune's instruments are in
    const FluidLibrary* fluid = nullptr;
    fluid_synth_t* synth = nullptr;
    FluidPtr<fluid_player_t> player{nullptr, nullptr};

    void run();
    int loadSoundFont(const FluidLibrary& fluid, fluid_synth_t* synth);
    void serveTunes(std::unique_lock<std::mutex>& lock, PinnedPrograms& pinned);
    FluidPtr<fluid_audio_driver_t> openOutput(const FluidLibrary& fluid, fluid_settings_t* settings);
    void becomeSilent(const std::string& why);

    // With the lock held:
    void startLocked(const TuneBytes& tune);
    void stopLocked();
    void renderLocked(int frames, float* left, float* right);
};

void FluidEngine::Sound::run() {
    // Declared in the order they are made, so that they are freed in reverse.
    FluidLibrary fluid;
    if (!fluid.opened())
        return becomeSilent("no music: FluidSynth could not be opened (" + fluid.whyNot + ")");
    FluidPtr<fluid_settings_t> settings{fluid.new_fluid_settings(), fluid.delete_fluid_settings};
    if (!settings) return becomeSilent("no music: FluidSynth could not make its settings");
    // Locking the samples into memory fails for ordinary users and buys nothing here. Only the samples of
    // the instruments selected are loaded, not all 148 MB of the full General MIDI SoundFont.
    fluid.fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
    fluid.fluid_settings_setint(settings.get(), "synth.dynamic-sample-loading", 1);
    // The player advances with the sound we render, not on a timer thread of its own.
    fluid.fluid_settings_setstr(settings.get(), "player.timing-source", "sample");
    FluidPtr<fluid_synth_t> synth{fluid.new_fluid_synth(settings.get()), fluid.delete_fluid_synth};
    if (!synth) return becomeSilent("no music: FluidSynth could not make a synthesizer");
    const int font = loadSoundFont(fluid, synth.get());
    if (font == FLUID_FAILED) return;
    // A SoundFont without one of them plays that part with what it has, as without pinning.
    PinnedPrograms pinned([&fluid, synth = synth.get(), font](MidiProgram instrument, bool pin) {
        (pin ? fluid.fluid_synth_pin_preset : fluid.fluid_synth_unpin_preset)(synth, font, instrument.bank,
                                                                              instrument.program);
    });
    FluidPtr<fluid_audio_driver_t> driver{nullptr, fluid.delete_fluid_audio_driver};
    if (!options.offline) {
        driver = openOutput(fluid, settings.get());
        if (!driver) return;
    }

    std::unique_lock lock(mutex);
    if (!ending) {
        this->fluid = &fluid;
        this->synth = synth.get();
        state = State::ready;
        changed.notify_all();
        serveTunes(lock, pinned);
    }
    player.reset();
    this->synth = nullptr;
    this->fluid = nullptr;
    state = State::silent;
    lock.unlock();
    driver.reset(); // with a stuck sound server this can take a minute: the end does not wait for it
    synth.reset();
    settings.reset();
    lock.lock();
    ended = true;
    changed.notify_all();
}

// Until the end: each tune asked for starts once its instruments are in, loaded here with our lock let go,
// so that neither the game nor the audio output waits for the disk meanwhile.
void FluidEngine::Sound::serveTunes(std::unique_lock<std::mutex>& lock, PinnedPrograms& pinned) {
    while (true) {
        changed.wait(lock, [this] { return ending || pending; });
        if (ending) return;
        const TuneBytes tune = pending;
        lock.unlock();
        pinned.keepFor(programsOf(*tune));
        lock.lock();
        // Meanwhile another tune may have been asked for, or none.
        if (pending != tune) continue;
        pending.reset();
        startLocked(tune);
        changed.notify_all();
    }
}

int FluidEngine::Sound::loadSoundFont(const FluidLibrary& fluid, fluid_synth_t* synth) {
    std::string tried;
    int font = FLUID_FAILED;
    {
        FluidErrors errors;
        for (const auto& file : options.soundFonts) {
            tried += (tried.empty() ? "" : ", ") + file.string();
            std::error_code error;
            if (std::filesystem::exists(file, error)) font = fluid.fluid_synth_sfload(synth, file.c_str(), 1);
            if (font != FLUID_FAILED) break;
        }
    }
    if (font == FLUID_FAILED) {
        becomeSilent("no music: no SoundFont could be loaded (tried " + (tried.empty() ? "none" : tried) +
                     ")");
    }
    return font;
}

FluidPtr<fluid_audio_driver_t> FluidEngine::Sound::openOutput(const FluidLibrary& fluid,
                                                              fluid_settings_t* settings) {
    auto render = [](void* data, int frames, int, float*[], int nout, float* out[]) {
        auto& sound = *static_cast<Sound*>(data);
        if (nout < 2) return FLUID_FAILED;
        for (int done = 0; done < frames; done += renderChunk) {
            std::lock_guard lock(sound.mutex);
            sound.renderLocked(std::min(renderChunk, frames - done), out[0] + done, out[1] + done);
        }
        return FLUID_OK;
    };
    FluidPtr<fluid_audio_driver_t> driver{nullptr, fluid.delete_fluid_audio_driver};
    std::string whyNot;
    FluidErrors errors;
    AlsaMessagesSilenced quietAlsa;
    for (const auto& output : outputs) {
        fluid.fluid_settings_setstr(settings, "audio.driver", output.driver);
        fluid.fluid_settings_setint(settings, "audio.period-size", output.periodSize);
        fluid.fluid_settings_setint(settings, "audio.periods", output.periods);
        driver.reset(fluid.new_fluid_audio_driver2(settings, render, this));
        if (driver) return driver;
        const std::string why = errors.take();
        whyNot += (whyNot.empty() ? "" : "; ") + std::string(output.driver) + ": " +
                  (why.empty() ? "did not open" : why);
    }
    becomeSilent("no music: no audio output opened (" + whyNot + ")");
    return driver;
}

void FluidEngine::Sound::becomeSilent(const std::string& why) {
    std::lock_guard lock(mutex);
    // Told while nobody has asked for the end, so never after the engine and whoever listens are gone.
    if (!ending) tell(why);
    state = State::silent;
    pending.reset();
    ended = true;
    changed.notify_all();
}

void FluidEngine::Sound::startLocked(const TuneBytes& tune) {
    FluidPtr<fluid_player_t> next{fluid->new_fluid_player(synth), fluid->delete_fluid_player};
    // The player copies the file, and reads it on its first tick in the sound thread.
    if (next && fluid->fluid_player_add_mem(next.get(), tune->data(), tune->size()) == FLUID_OK &&
        fluid->fluid_player_play(next.get()) == FLUID_OK)
        player = std::move(next);
}

void FluidEngine::Sound::stopLocked() {
    // Nothing has sounded since the last reset: the synthesizer is left alone while the sound thread loads.
    if (!player) return;
    player.reset(); // safe: the sound is rendered only under the lock
    // The reset lets the notes go into their release and clears the sustain pedal, controllers and programs
    // the tune left; the sounds-off after it cuts them. In the other order the reset brings the release back.
    fluid->fluid_synth_system_reset(synth);
    fluid->fluid_synth_all_sounds_off(synth, -1);
}

void FluidEngine::Sound::renderLocked(int frames, float* left, float* right) {
    const auto bytes = sizeof(float) * static_cast<std::size_t>(frames);
    std::memset(left, 0, bytes);
    std::memset(right, 0, bytes);
    if (!synth) return;
    float* out[] = {left, right};
    float* fx[] = {left, right, left, right}; // the effects, mixed into the dry sound
    fluid->fluid_synth_process(synth, frames, 4, fx, 2, out);
    // Muted at the output, not by the synthesizer's gain: at gain 0 FluidSynth ends held notes as inaudible,
    // and they would stay lost when the sound comes back.
    if (muted) {
        std::memset(left, 0, bytes);
        std::memset(right, 0, bytes);
    }
}

FluidEngine::FluidEngine(FluidEngineOptions options, ToldOnce& tell)
    : sound_(std::make_shared<Sound>(std::move(options), tell)) {
    // FluidSynth's OpenMP threads, one per core, would spin against the GUI thread while the SoundFont
    // loads; one is plenty for music. Set before the library starts OpenMP, unless the player chose.
    setenv("OMP_NUM_THREADS", "1", 0);
}

FluidEngine::~FluidEngine() {
    if (!thread_.joinable()) return;
    std::unique_lock lock(sound_->mutex);
    sound_->ending = true;
    sound_->changed.notify_all();
    const bool ended = sound_->changed.wait_for(lock, endWait, [this] { return sound_->ended; });
    lock.unlock();
    if (ended)
        thread_.join();
    else
        thread_.detach(); // it holds its own share of the sound, and the process is ending
}

void FluidEngine::start() {
    // With the lock held.
    if (sound_->state != Sound::State::idle) return;
    sound_->state = Sound::State::loading;
    thread_ = std::thread([sound = sound_] { sound->run(); });
}

bool FluidEngine::silent() const {
    std::lock_guard lock(sound_->mutex);
    return sound_->state == Sound::State::silent;
}

void FluidEngine::play(TuneBytes tune) {
    std::lock_guard lock(sound_->mutex);
    start();
    if (sound_->state == Sound::State::ready) sound_->stopLocked();
    if (sound_->state == Sound::State::silent) return;
    sound_->pending = std::move(tune);
    sound_->changed.notify_all();
}

void FluidEngine::stop() {
    std::lock_guard lock(sound_->mutex);
    sound_->pending.reset();
    if (sound_->state == Sound::State::ready) sound_->stopLocked();
}

void FluidEngine::setMuted(bool muted) {
    std::lock_guard lock(sound_->mutex);
    sound_->muted = muted;
}

bool FluidEngine::muted() const {
    std::lock_guard lock(sound_->mutex);
    return sound_->muted;
}

std::vector<float> FluidEngine::render(double seconds) {
    std::unique_lock lock(sound_->mutex);
    if (!sound_->options.offline) return {};
    start();
    sound_->changed.wait(lock, [this] {
        return sound_->state == Sound::State::silent ||
               (sound_->state == Sound::State::ready && !sound_->pending);
    });
    if (sound_->state != Sound::State::ready) return {};
    const auto frames = static_cast<std::size_t>(seconds * sampleRate + 0.5);
    std::vector<float> stereo(frames * 2);
    float left[renderChunk], right[renderChunk];
    for (std::size_t done = 0; done < frames;) {
        const int n = static_cast<int>(std::min<std::size_t>(renderChunk, frames - done));
        sound_->renderLocked(n, left, right);
        for (int i = 0; i < n; ++i) {
            stereo[2 * (done + static_cast<std::size_t>(i))] = left[i];
            stereo[2 * (done + static_cast<std::size_t>(i)) + 1] = right[i];
        }
        done += static_cast<std::size_t>(n);
    }
    return stereo;
}

} // namespace pantrino
