/*
 * Sends FluidSynth's panics and errors to the innermost FluidErrors alive on the calling thread,
 * else to the ToldOnce given, else to standard error. Captures nest: each holds the one before it
 * and puts it back when destroyed, so they must end in reverse order, on the thread that made
 * them.
 */
#include "fluid_messages.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

namespace pantrino {

namespace {

// FluidSynth's log hook is one for the whole process, so the capture it feeds is found per thread.
thread_local FluidErrors* capture = nullptr;

void logError(int level, const char* message, void* tell) {
    if (capture) {
        capture->add(message);
    } else if (tell) {
        std::string line = "music: FluidSynth: " + std::string(message);
        std::replace(line.begin(), line.end(), '\n', ' ');
        (*static_cast<ToldOnce*>(tell))(line);
    } else {
        std::fprintf(stderr, "fluidsynth: %s: %s\n", level == FLUID_PANIC ? "panic" : "error", message);
    }
}

} // namespace

void tellFluidMessagesTo(ToldOnce* tell) {
    // A null function makes FluidSynth drop these levels.
    for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
        fluid_set_log_function(level, nullptr, nullptr);
    for (int level : {FLUID_PANIC, FLUID_ERR})
        fluid_set_log_function(level, logError, tell);
}

FluidErrors::FluidErrors() : outer_(std::exchange(capture, this)) {}

FluidErrors::~FluidErrors() {
    capture = outer_;
}

std::string FluidErrors::take() {
    // Leaves text_ empty, so the next message starts without a separator.
    return std::exchange(text_, {});
}

void FluidErrors::add(const char* message) {
    if (!text_.empty()) text_ += "; ";
    text_ += message;
}

} // namespace pantrino
