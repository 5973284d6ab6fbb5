#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "midi_file.h"
#include "sound_font_view.h"
#include "told_once.h"
#include "tune_programs.h"
#include "voicing.h"

namespace pantrino {

// What the audio output plays and is asked to do; called on the output's own thread only.
class SoundSource {
  public:
    virtual void render(int frames, float* left, float* right) = 0;
    // Written to (an eventfd's count) whenever muted() or cuts() may have changed; -1 for never.
    virtual int wakeFd() { return -1; }
    virtual bool muted() { return false; }
    // Each new cut drops what the server holds, so that a change of tune or a stop is heard at once.
    virtual std::uint64_t cuts() { return 0; }
    // Just before the sound comes back after a mute or a lost server: the tune goes where the clock says.
    virtual void resume() {}
    // One line each time the server goes away or comes back.
    virtual void say(const std::string&) {}

  protected:
    ~SoundSource() = default;
};

// FluidSynth's synthesizer, its player and the audio output, made by the sound module: the engine knows them
// only through this. Parts of the SoundFont are loaded and freed on the sound thread; the rest is called
// with the engine's lock held, as the rendering is.
class Synthesizer {
  public:
    virtual ~Synthesizer() = default;

    // The view's part of the SoundFont, with the samples of its presets loaded; -1 when FluidSynth refuses
    // it. What FluidSynth said meanwhile is added to `errors`.
    virtual int load(const SoundFontView& view, std::string& errors) = 0;
    virtual void unload(int part) = 0;
    // Ends every note and leaves the channels without an instrument, whatever `part` holds.
    virtual void reset(int part) = 0;

    // Starts a tune from its start, each channel given the instrument the tune plays first there.
    virtual bool play(const std::vector<std::uint8_t>& tune, const InstrumentKeys& instruments,
                      std::string& errors) = 0;
    virtual bool playing() const = 0;
    virtual bool tuneRead() const = 0; // until the player has read its tune, it knows no length to seek in
    virtual bool seek(int tick) = 0;   // done as the next block renders, every note cut
    virtual void strike(const std::vector<HeldNote>& notes) = 0;
    virtual void stop() = 0; // the tune stops and every note is cut
    virtual void render(int frames, float* left, float* right) = 0;

    // Plays the source into the sound server, or else FluidSynth's ALSA output; when neither opens, waits for
    // the sound server, called again each second, with whyNot saying why nothing plays yet. False when even
    // that cannot be.
    virtual bool openOutput(SoundSource& source, std::string& whyNot) = 0;
};

// The sound module's one entry point: a synthesizer whose errors are told to `tell`, or null and why not.
using MakeSynthesizer = Synthesizer* (*)(ToldOnce& tell, Voicing voicing, std::string& whyNot);
inline constexpr char makeSynthesizerSymbol[] = "pantrino_make_synthesizer";
inline constexpr char soundModuleName[] = "pantrino-sound.so";

} // namespace pantrino
