#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "command_strings.h"
#include "told_once.h"
#include "voicing.h"

namespace pantrino {

// Where the sound module may lie: in its installed place beside the program, or beside the built program.
std::vector<std::filesystem::path> soundModulePlaces();

struct FluidEngineOptions {
    // Tried in this order: Debian's full General MIDI SoundFont, then the small ones.
    std::vector<std::filesystem::path> soundFonts{"/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                                  "/usr/share/sounds/sf2/TimGM6mb.sf2",
                                                  "/usr/share/sounds/sf2/default-GM.sf2"};
    std::vector<std::filesystem::path> tuneFolders{}; // looked in after the current folder
    // The module that holds FluidSynth and the stream into PulseAudio: the first place that has one.
    std::vector<std::filesystem::path> soundModules = soundModulePlaces();
    bool offline = false; // no output: the sound is had through render(), for tests and benchmarks
    Voicing voicing = Voicing::game;
    // What the tunes go on by while nothing renders (muted, or with no sound server): a test's own clock
    // lets minutes of mute pass at once.
    std::function<std::chrono::steady_clock::time_point()> clock = std::chrono::steady_clock::now;
    // The share of its own time that rendering a tune may take, over any 23 ms of it: a tune that takes
    // longer on this machine is passed over like a refused one (a test's 0 passes over every tune).
    double mostRenderShare = 1;
};

class SoundSource;

// The run's one synthesizer and output, made on a sound thread of its own that the first tune starts: it
// opens the sound module and the SoundFont, then serves each tune asked for, reading its file and loading the
// part of the SoundFont it sounds, while the game goes on. Without the module, a SoundFont or an output the
// game goes on in silence, told in one line.
class FluidEngine final : public MidiEngine {
  public:
    FluidEngine(FluidEngineOptions options, ToldOnce& tell);
    // Waits a moment for the sound thread to free everything, then goes whatever the sound server does.
    ~FluidEngine() override;
    FluidEngine(const FluidEngine&) = delete;
    FluidEngine& operator=(const FluidEngine&) = delete;

    // None of these waits for the renderer.
    bool silent() const override;
    void play(std::string name) override;
    void stop() override;
    // Silence and back at the output: the tune goes on by the clock meanwhile.
    // Muted before the first tune, nothing is opened until the sound comes back; then the tune asked for
    // meanwhile starts where the clock has taken it.
    void setMuted(bool muted);
    bool muted() const;
    // Whether anything of the music was opened: the sound module, a SoundFont, an output.
    bool opened() const;

    // Offline only: waits for the tune asked for, then renders the next seconds as interleaved stereo at
    // 44.1 kHz; empty when silent.
    std::vector<float> render(double seconds);
    // Offline only: what the stream into PulseAudio tells the engine besides, for an output of a test's own.
    SoundSource& source();

    // What the synthesizer has rendered, heard or not, and the most frames of it in one hold of the lock.
    struct Work {
        std::uint64_t frames = 0;
        int mostFramesAtOnce = 0;
    };
    Work work() const;

    struct Sound; // what the sound thread shares, kept alive when it outlasts the engine

  private:
    void start();

    std::shared_ptr<Sound> sound_;
    std::thread thread_;
};

} // namespace pantrino
