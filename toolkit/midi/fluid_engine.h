#pragma once

#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

#include "midi_device.h"
#include "told_once.h"

namespace pantrino {

// Where the sound module may lie: in its installed place beside the program, or beside the built program.
std::vector<std::filesystem::path> soundModulePlaces();

struct FluidEngineOptions {
    // Tried in this order: Debian's full General MIDI SoundFont, then the small one.
    std::vector<std::filesystem::path> soundFonts{"/usr/share/sounds/sf2/FluidR3_GM.sf2",
                                                  "/usr/share/sounds/sf2/TimGM6mb.sf2",
                                                  "/usr/share/sounds/sf2/default-GM.sf2"};
    // Looked in for the tunes, after the current folder.
    std::vector<std::filesystem::path> tuneFolders{};
    // Tried in this order for the sound module, which holds FluidSynth and the stream into PulseAudio.
    std::vector<std::filesystem::path> soundModules = soundModulePlaces();
    // No audio output: the sound is had only through render(), for tests and benchmarks.
    bool offline = false;
};

// The one FluidSynth synthesizer and audio output of the run. They are made on a sound thread of its own,
// started by the first tune, which opens FluidSynth, loads the SoundFont and then serves the tunes asked for
// until the end: it reads each tune's file and loads the part of the SoundFont the tune sounds, so the game
// goes on at once, and a tune played meanwhile starts when they are ready. Without FluidSynth, a SoundFont
// or an audio output the game goes on in silence, told in one line.
class FluidEngine final : public MidiEngine {
  public:
    FluidEngine(FluidEngineOptions options, ToldOnce& tell);
    // Waits a moment for the sound thread to free everything, then goes whatever the sound server does.
    ~FluidEngine() override;
    FluidEngine(const FluidEngine&) = delete;
    FluidEngine& operator=(const FluidEngine&) = delete;

    // Read without waiting for the renderer, as muted() is.
    bool silent() const override;
    void play(std::string name) override;
    void stop() override;

    // Silence and back, at the output: the tune goes on by the clock meanwhile. Neither waits for the
    // renderer.
    void setMuted(bool muted);
    bool muted() const;

    // Offline only: waits for the SoundFont, then renders the next seconds as interleaved stereo at 44.1 kHz;
    // empty when silent.
    std::vector<float> render(double seconds);

    struct Sound; // what the sound thread shares, and keeps alive when it outlasts the engine

  private:
    void start();

    std::shared_ptr<Sound> sound_;
    std::thread thread_;
};

} // namespace pantrino
