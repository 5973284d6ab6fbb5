#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "command_strings.h"

namespace pantrino {

// What the device needs of a synthesizer: one tune at a time, from its start.
class MidiEngine {
  public:
    virtual ~MidiEngine() = default;
    // No synthesizer or no output, for the rest of the run.
    virtual bool silent() const = 0;
    // The tune of that name, found and read on the engine's own thread, never the caller's: a file that
    // cannot be the tune is told there in one line. A tune played before the synthesizer is ready starts
    // when it is.
    virtual void play(std::string name) = 0;
    virtual void stop() = 0;
};

// The sequencer device "MIDI" as the game drives it: open a tune, play it, close it. The tune's file is the
// engine's to find, so open answers for the name alone and a missing tune is silence told in one line.
class MidiDevice final : public CommandStrings {
  public:
    explicit MidiDevice(MidiEngine& engine) : engine_(engine) {}

    int send(std::string_view command) override;

  private:
    int open(std::string_view file);
    int play();
    int close();

    MidiEngine& engine_;
    std::optional<std::string> open_; // the tune opened, until closed
    bool playing_ = false;
};

} // namespace pantrino
