#pragma once

#include <fluidsynth.h>

#include <memory>
#include <string>

#include "told_once.h"

namespace pantrino {

// Owns a FluidSynth object and frees it with its own delete function.
template <class T> using FluidPtr = std::unique_ptr<T, void (*)(T*)>;

// FluidSynth's errors outside a capture, each told in one line there from now on, whichever thread
// FluidSynth is on; with null, printed on standard error. FluidSynth's warnings are never shown: they mean
// nothing to a player.
void tellFluidMessagesTo(ToldOnce* tell);

// While alive, FluidSynth's errors on this thread are kept here instead of printed, for an attempt whose
// failure the caller tells in a line of its own.
class FluidErrors {
  public:
    FluidErrors();
    ~FluidErrors();
    FluidErrors(const FluidErrors&) = delete;
    FluidErrors& operator=(const FluidErrors&) = delete;

    // The errors since the last call, joined by "; ".
    std::string take();
    void add(const char* message);

  private:
    std::string text_;
    FluidErrors* outer_;
};

} // namespace pantrino
