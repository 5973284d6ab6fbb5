/*
 * Routes FluidSynth's log: warnings, information and debug lines are dropped, while errors and
 * panics go to standard error or, if a FluidErrorCapture is alive on the reporting thread, into
 * its text. Captures nest through outer_, so they must be destroyed in reverse order, on the
 * thread that made them.
 */
#include "fluid_log.h"

#include <fluidsynth.h>

#include <cstdio>
#include <initializer_list>
#include <mutex>
#include <utility>

namespace pantrino {

namespace {

// FluidSynth's log hook is one for the whole process, so the capture it feeds is found per thread.
thread_local FluidErrorCapture* currentCapture = nullptr;

void logError(int level, const char* message, void*) {
    if (currentCapture) {
        currentCapture->add(message);
        return;
    }
    std::fprintf(stderr, "fluidsynth: %s: %s\n", level == FLUID_PANIC ? "panic" : "error", message);
}

} // namespace

void quietFluidSynthLog() {
    static std::once_flag once;
    std::call_once(once, [] {
        for (int level : {FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, nullptr, nullptr);
        for (int level : {FLUID_PANIC, FLUID_ERR})
            fluid_set_log_function(level, logError, nullptr);
    });
}

FluidErrorCapture::FluidErrorCapture() : outer_(std::exchange(currentCapture, this)) {}

FluidErrorCapture::~FluidErrorCapture() {
    // Gives errors back to the enclosing capture, or to standard error when outer_ is null.
    currentCapture = outer_;
}

std::string FluidErrorCapture::take() {
    return std::exchange(text_, {});
}

void FluidErrorCapture::add(const char* message) {
    if (!text_.empty()) text_ += "; ";
    text_ += message;
}

} // namespace pantrino
