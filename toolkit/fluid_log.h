#pragma once

#include <string>

namespace pantrino {

// Keeps FluidSynth to its errors on standard error: its warnings and chatter mean nothing to a player.
void quietFluidSynthLog();

// While alive, FluidSynth's errors on this thread are kept here instead of printed, for an attempt whose
// failure the caller reports in one line of its own. Needs quietFluidSynthLog.
class FluidErrorCapture {
public:
    FluidErrorCapture();
    ~FluidErrorCapture();
    FluidErrorCapture(const FluidErrorCapture&) = delete;
    FluidErrorCapture& operator=(const FluidErrorCapture&) = delete;

    // The errors since the last call, joined by "; ".
    std::string take();

    void add(const char* message);

private:
    std::string text_;
    FluidErrorCapture* outer_;
};

} // namespace pantrino
