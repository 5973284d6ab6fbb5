#pragma once

#include <functional>
#include <utility>
#include <vector>

#include "tune_programs.h"

namespace pantrino {

// The instruments whose samples are kept in memory: the next tune's, loaded before it starts so that the
// audio thread never waits for the disk. The last tune's instruments that the next one does not select are
// released first, so the two tunes' samples are never held together.
class PinnedPrograms {
  public:
    // pin(program, true) keeps an instrument's samples, pin(program, false) lets them go. A pin is not
    // counted: one release undoes any number of pins.
    using Pin = std::function<void(MidiProgram, bool)>;

    explicit PinnedPrograms(Pin pin) : pin_(std::move(pin)) {}

    void keepFor(const std::vector<MidiProgram>& tune);

  private:
    Pin pin_;
    std::vector<MidiProgram> tune_; // pinned for the latest tune
};

} // namespace pantrino
