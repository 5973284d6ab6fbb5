#include "fluid_command_strings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <iostream>
#include <utility>

#include "fluid_audio_output.h"
#include "fluid_log.h"
#include "midi_command.h"
#include "midi_tune_lookup.h"

namespace pantrino {

namespace {

constexpr std::string_view deviceAlias = "MIDI";

constexpr std::array debianSoundFonts{"/usr/share/sounds/sf2/default-GM.sf2",
                                      "/usr/share/sounds/sf2/TimGM6mb.sf2"};

struct IntSetting {
    const char* name;
    int value;
};
constexpr std::array intSettings{
    // FluidSynth's 64-frame periods wake the sound thread every 1.5 ms and crackle whenever the desktop is
    // busy. Four periods of 1024 frames (23 ms each at 44.1 kHz) give 93 ms of slack, no delay that matters
    // for background music, and the lock is never held longer than one period's rendering.
    IntSetting{"audio.period-size", 1024},
    IntSetting{"audio.periods", 4},
    // Locking 150 MB of samples into memory fails for ordinary users and buys nothing here.
    IntSetting{"synth.lock-memory", 0},
};

struct StrSetting {
    const char* name;
    const char* value;
};
// The player must advance with the sound we render, not on a timer thread of its own.
constexpr std::array strSettings{StrSetting{"player.timing-source", "sample"}};

// The synthesizer's effect buffers, four per group, are mixed into the dry ones.
constexpr int fxBuffers = 4;

constexpr int renderChunk = 1024;

std::vector<std::filesystem::path> standardSoundFonts(fluid_settings_t* settings) {
    std::vector<std::filesystem::path> fonts;
    char* own = nullptr;
    if (fluid_settings_dupstr(settings, "synth.default-soundfont", &own) == FLUID_OK && own) {
        if (*own) fonts.emplace_back(own);
        fluid_free(own);
    }
    fonts.insert(fonts.end(), debianSoundFonts.begin(), debianSoundFonts.end());
    return fonts;
}

void toStandardError(std::string_view line) {
    std::cerr << line << '\n';
}

} // namespace

FluidCommandStrings::FluidCommandStrings(FluidMusicOptions options) : options_(std::move(options)) {
    quietFluidSynthLog();
    if (!options_.warn) options_.warn = toStandardError;

    settings_.reset(new_fluid_settings());
    if (!settings_) {
        becomeSilent("no music: FluidSynth could not make its settings");
        return;
    }
    for (const auto& s : intSettings)
        fluid_settings_setint(settings_.get(), s.name, s.value);
    for (const auto& s : strSettings)
        fluid_settings_setstr(settings_.get(), s.name, s.value);
    fluid_settings_getnum(settings_.get(), "synth.sample-rate", &sampleRate_);
    auto fonts = options_.soundFonts ? *options_.soundFonts : standardSoundFonts(settings_.get());
    loader_ = std::jthread([this, fonts = std::move(fonts)](std::stop_token stop) mutable {
        loadInBackground(stop, std::move(fonts));
    });
}

FluidCommandStrings::~FluidCommandStrings() {
    // A SoundFont being read cannot be interrupted: this waits for it, then skips the audio output.
    loader_.request_stop();
    if (loader_.joinable()) loader_.join();
}

int FluidCommandStrings::send(std::string_view text) {
    auto command = parseMidiCommand(text);
    if (!command) return commandUnknown;
    // The one sequencer goes by the one name the game gives it.
    if (!equalsIgnoringCase(command->alias, deviceAlias)) return commandUnknownAlias;
    switch (command->verb) {
    case MidiVerb::open:
        return openTune(command->file);
    case MidiVerb::play:
        return playTune();
    case MidiVerb::close:
        return closeTune();
    }
    return commandUnknown;
}

int FluidCommandStrings::openTune(const std::string& file) {
    {
        std::lock_guard lock(mutex_);
        if (readiness_ == Readiness::silent) return commandNoDevice;
        if (deviceOpen_) return commandAliasInUse;
    }
    std::vector<std::filesystem::path> folders;
    std::error_code error;
    folders.push_back(std::filesystem::current_path(error));
    folders.insert(folders.end(), options_.tuneFolders.begin(), options_.tuneFolders.end());
    TuneLookup tune = lookUpTune(file, folders);
    if (!tune.found()) {
        warnOnce("music: " + tune.problem);
        return commandFileFailed;
    }

    std::lock_guard lock(mutex_);
    if (readiness_ == Readiness::silent) return commandNoDevice;
    if (deviceOpen_) return commandAliasInUse;
    deviceOpen_ = true;
    playRequested_ = false;
    pendingTune_ = std::move(tune.bytes);
    if (readiness_ == Readiness::ready) startPlayer();
    return commandOk;
}

int FluidCommandStrings::playTune() {
    std::lock_guard lock(mutex_);
    if (!deviceOpen_) return commandUnknownAlias;
    if (readiness_ == Readiness::silent) return commandNoDevice;
    playRequested_ = true;
    if (player_) fluid_player_play(player_.get());
    return commandOk;
}

int FluidCommandStrings::closeTune() {
    std::lock_guard lock(mutex_);
    bool wasOpen = std::exchange(deviceOpen_, false);
    pendingTune_.reset();
    playRequested_ = false;
    player_.reset(); // safe: the sound thread renders only under the lock
    if (readiness_ == Readiness::ready) silence();
    return wasOpen ? commandOk : commandUnknownAlias;
}

void FluidCommandStrings::startPlayer() {
    if (!pendingTune_) return;
    FluidPlayerPtr player(new_fluid_player(synth_.get()));
    // The player copies the file; it reads it on its first tick, in the sound thread.
    if (player && fluid_player_add_mem(player.get(), pendingTune_->data(), pendingTune_->size()) == FLUID_OK)
        player_ = std::move(player);
    pendingTune_.reset();
}

void FluidCommandStrings::silence() {
    // The reset lets the notes go into their release and clears the sustain pedal, controllers and programs
    // the tune left; the sounds-off after it cuts them. In the other order the reset brings the release back.
    fluid_synth_system_reset(synth_.get());
    fluid_synth_all_sounds_off(synth_.get(), -1);
}

void FluidCommandStrings::setMuted(bool muted) {
    std::lock_guard lock(mutex_);
    muted_ = muted;
}

bool FluidCommandStrings::muted() const {
    std::lock_guard lock(mutex_);
    return muted_;
}

void FluidCommandStrings::loadInBackground(std::stop_token stop,
                                           std::vector<std::filesystem::path> soundFonts) {
    // Nothing else touches the synthesizer until this is done: it stays locked while a SoundFont loads.
    FluidSynthPtr synth(new_fluid_synth(settings_.get()));
    if (!synth) {
        becomeSilent("no music: FluidSynth could not make a synthesizer");
        return;
    }
    {
        std::lock_guard lock(mutex_);
        synth_ = std::move(synth);
    }
    FluidSoundFontPtr font(nullptr, SoundFontUnloader{synth_.get()});
    std::string tried;
    {
        FluidErrorCapture errors;
        for (const auto& file : soundFonts) {
            tried += (tried.empty() ? "" : ", ") + file.string();
            std::error_code error;
            if (!std::filesystem::exists(file, error)) continue;
            font = loadSoundFont(synth_.get(), file.c_str());
            if (font) break;
        }
    }
    if (!font) {
        becomeSilent("no music: no SoundFont could be loaded (tried " + (tried.empty() ? "none" : tried) +
                     ")");
        return;
    }
    {
        std::lock_guard lock(mutex_);
        soundFont_ = std::move(font);
    }

    AudioOutput output;
    if (!options_.offline) {
        if (stop.stop_requested()) return;
        output = openAudioOutput(settings_.get(), &FluidCommandStrings::renderForOutput, this);
        if (!output.driver) {
            becomeSilent("no music: no audio output opened (" + output.whyNot + ")");
            return;
        }
    }

    std::lock_guard lock(mutex_);
    driver_ = std::move(output.driver);
    readiness_ = Readiness::ready;
    startPlayer();
    if (player_ && playRequested_) fluid_player_play(player_.get());
    loaded_.notify_all();
}

void FluidCommandStrings::becomeSilent(const std::string& why) {
    warnOnce(why); // first, so that whoever waits for the load finds it told
    std::lock_guard lock(mutex_);
    readiness_ = Readiness::silent;
    pendingTune_.reset();
    playRequested_ = false;
    deviceOpen_ = false;
    loaded_.notify_all();
}

void FluidCommandStrings::warnOnce(const std::string& line) {
    std::lock_guard lock(warnMutex_);
    if (warned_.insert(line).second) options_.warn("pantrino: " + line);
}

bool FluidCommandStrings::waitUntilReady() {
    std::unique_lock lock(mutex_);
    loaded_.wait(lock, [this] { return readiness_ != Readiness::loading; });
    return readiness_ == Readiness::ready;
}

void FluidCommandStrings::renderLocked(int frames, float* left, float* right) {
    float* out[] = {left, right};
    float* fx[fxBuffers] = {left, right, left, right};
    fluid_synth_process(synth_.get(), frames, fxBuffers, fx, 2, out);
    // Muted at the output, not by the synthesizer's gain: at gain 0 FluidSynth ends held notes as inaudible,
    // and they would stay lost when the sound comes back.
    if (muted_) {
        std::memset(left, 0, sizeof(float) * static_cast<std::size_t>(frames));
        std::memset(right, 0, sizeof(float) * static_cast<std::size_t>(frames));
    }
}

int FluidCommandStrings::renderForOutput(void* self, int frames, int, float*[], int nout, float* out[]) {
    auto& layer = *static_cast<FluidCommandStrings*>(self);
    std::lock_guard lock(layer.mutex_);
    // The buffers come zeroed, two of them from the outputs we open; the effects are mixed into them.
    if (nout < 2) return FLUID_FAILED;
    layer.renderLocked(frames, out[0], out[1]);
    return FLUID_OK;
}

std::vector<float> FluidCommandStrings::renderOffline(double seconds) {
    if (!options_.offline || !waitUntilReady()) return {};
    const auto frames = static_cast<std::size_t>(std::llround(seconds * sampleRate_));
    std::vector<float> stereo(frames * 2);
    float left[renderChunk], right[renderChunk];
    float* to = stereo.data();
    std::lock_guard lock(mutex_);
    for (std::size_t done = 0; done < frames;) {
        const int n = static_cast<int>(std::min<std::size_t>(renderChunk, frames - done));
        std::memset(left, 0, sizeof left);
        std::memset(right, 0, sizeof right);
        renderLocked(n, left, right);
        for (int i = 0; i < n; ++i) {
            *to++ = left[i];
            *to++ = right[i];
        }
        done += static_cast<std::size_t>(n);
    }
    return stereo;
}

bool FluidCommandStrings::tunePlaying() const {
    std::lock_guard lock(mutex_);
    if (!playRequested_) return false;
    return pendingTune_ || (player_ && fluid_player_get_status(player_.get()) == FLUID_PLAYER_PLAYING);
}

int FluidCommandStrings::soundingVoices() const {
    std::lock_guard lock(mutex_);
    return readiness_ == Readiness::ready ? fluid_synth_get_active_voice_count(synth_.get()) : 0;
}

} // namespace pantrino
