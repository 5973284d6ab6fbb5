#pragma once

#include <string_view>

#include "command_strings.h"
#include "tune_files.h"

namespace pantrino {

// What the device needs of a synthesizer: one tune at a time, from its start.
class MidiEngine {
  public:
    virtual ~MidiEngine() = default;
    // No synthesizer or no output, for the rest of the run.
    virtual bool silent() const = 0;
    // A tune played before the synthesizer is ready starts when it is.
    virtual void play(TuneBytes tune) = 0;
    virtual void stop() = 0;
};

// The sequencer device "MIDI" as the game drives it: open a tune, play it, close it.
class MidiDevice final : public CommandStrings {
  public:
    MidiDevice(MidiEngine& engine, TuneFiles& files) : engine_(engine), files_(files) {}

    int send(std::string_view command) override;

  private:
    int open(std::string_view file);
    int play();
    int close();

    MidiEngine& engine_;
    TuneFiles& files_;
    TuneBytes open_; // the tune opened, until closed
    bool playing_ = false;
};

} // namespace pantrino
