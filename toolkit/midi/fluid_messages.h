#pragma once

#include <fluidsynth.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>

#include "told_once.h"

namespace pantrino {

// Owns a FluidSynth object and frees it with its own delete function.
template <class T> using FluidPtr = std::unique_ptr<T, void (*)(T*)>;

class FluidErrors;
// This thread's capture, if any: FluidSynth's log hook is one for the whole process.
inline thread_local FluidErrors* fluidCapture = nullptr;

// While alive, FluidSynth's errors on this thread are kept here instead of told, for an attempt whose
// failure the caller tells in a line of its own.
class FluidErrors {
  public:
    FluidErrors() : outer_(std::exchange(fluidCapture, this)) {}
    ~FluidErrors() { fluidCapture = outer_; }
    FluidErrors(const FluidErrors&) = delete;
    FluidErrors& operator=(const FluidErrors&) = delete;

    // The errors since the last call, joined by "; ".
    std::string take() { return std::exchange(text_, {}); }
    void add(const char* message) { text_ += (text_.empty() ? "" : "; ") + std::string(message); }

  private:
    std::string text_;
    FluidErrors* outer_;
};

// FluidSynth's errors outside a capture, each told in one line there from now on, whichever thread
// FluidSynth is on; with null, printed on standard error as FluidSynth prints them. FluidSynth's warnings
// are never shown: they mean nothing to a player.
inline void tellFluidMessagesTo(ToldOnce* tell) {
    const fluid_log_function_t logError = [](int level, const char* message, void* tell) {
        if (fluidCapture) return fluidCapture->add(message);
        if (!tell) return fluid_default_log_function(level, message, nullptr);
        std::string line = "music: FluidSynth: " + std::string(message);
        std::replace(line.begin(), line.end(), '\n', ' ');
        (*static_cast<ToldOnce*>(tell))(line);
    };
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, level <= FLUID_ERR ? logError : nullptr, tell);
}

} // namespace pantrino
