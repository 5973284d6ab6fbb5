#pragma once

#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "command_strings.h"
#include "fluid_owners.h"

namespace pantrino {

struct FluidMusicOptions {
    // Searched for tunes after the current folder, in this order.
    std::vector<std::filesystem::path> tuneFolders;
    // No audio output at all: for tests and benchmarks, which render with renderOffline.
    bool offline = false;
    // Tried in this order; unset means FluidSynth's own default, then Debian's General MIDI link, then
    // TimGM6mb.
    std::optional<std::vector<std::filesystem::path>> soundFonts;
    // Told one line for each cause of silence, once; may be called on the loading thread. Unset: standard
    // error.
    std::function<void(std::string_view)> warn;
};

// The sequencer device "MIDI" played by FluidSynth: "open <file> alias MIDI", "play MIDI", "close MIDI".
// One synthesizer and one audio output serve the whole run. They and the SoundFont are made on a thread of
// their own, so the constructor returns at once; a tune opened and played before it is ready starts when it
// is. Without a SoundFont or an audio output the game goes on in silence.
class FluidCommandStrings final : public CommandStrings {
public:
    explicit FluidCommandStrings(FluidMusicOptions options = {});
    ~FluidCommandStrings() override;
    FluidCommandStrings(const FluidCommandStrings&) = delete;
    FluidCommandStrings& operator=(const FluidCommandStrings&) = delete;

    int send(std::string_view command) override;

    // Silence and back, at the output: the tune goes on meanwhile.
    void setMuted(bool muted);
    bool muted() const;

    // Waits for the synthesizer, its SoundFont and the audio output; true when there is something to play on.
    bool waitUntilReady();
    // Offline only: renders the next seconds of the tune as interleaved stereo at sampleRate().
    std::vector<float> renderOffline(double seconds);
    double sampleRate() const { return sampleRate_; }
    // A tune is asked to play and has not ended; FluidSynth ends it once its last notes and reverb died away.
    bool tunePlaying() const;
    // Voices the synthesizer is sounding, as of the last sound rendered.
    int soundingVoices() const;

private:
    enum class Readiness { loading, ready, silent };

    int openTune(const std::string& file);
    int playTune();
    int closeTune();
    void startPlayer(); // with the lock held and the SoundFont ready
    void silence();     // likewise
    void loadInBackground(std::stop_token stop, std::vector<std::filesystem::path> soundFonts);
    void becomeSilent(const std::string& why);
    void warnOnce(const std::string& line);
    void renderLocked(int frames, float* left, float* right);
    static int renderForOutput(void* self, int frames, int nfx, float* fx[], int nout, float* out[]);

    FluidMusicOptions options_;
    double sampleRate_ = 44100;

    std::mutex warnMutex_;
    std::set<std::string, std::less<>> warned_; // the lines already told

    // Guards everything below it; the audio output's thread takes it for each block of sound.
    mutable std::mutex mutex_;
    std::condition_variable loaded_;
    Readiness readiness_ = Readiness::loading;
    bool deviceOpen_ = false;
    std::optional<std::vector<std::uint8_t>> pendingTune_; // opened before the SoundFont was ready
    bool playRequested_ = false;
    bool muted_ = false;

    // Made in this order and freed in reverse: the output stops before anything it renders goes away.
    FluidSettingsPtr settings_;
    FluidSynthPtr synth_;
    FluidSoundFontPtr soundFont_;
    FluidPlayerPtr player_;
    FluidAudioDriverPtr driver_;
    std::jthread loader_;
};

} // namespace pantrino
