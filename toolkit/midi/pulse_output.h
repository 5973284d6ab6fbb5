#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include <pulse/pulseaudio.h>

#include "synthesizer.h"

namespace pantrino {

// The music's stream into PulseAudio. The sound is rendered in libpulse's own thread, whenever the sound
// server asks for more, so that one thread wakes for each request: FluidSynth's own PulseAudio output
// renders in a thread of its own and hands each buffer over to libpulse's. While a tune plays the server
// holds seconds of it, so that the output wakes about once a second; muted, the stream is corked and
// nothing renders. A server that goes away is called again until it is back.
class PulseOutput {
  public:
    // Connects to the sound server and starts playing; on failure whyNot says why and nothing is rendered.
    // A server that takes the connection and never answers is given up on after `answerWait`.
    PulseOutput(SoundSource& source, int sampleRate,
                std::chrono::milliseconds answerWait = std::chrono::seconds(5));
    // Stops the rendering before it returns.
    ~PulseOutput();
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    bool playing() const { return whyNot.empty(); }
    std::string whyNot;

  private:
    static constexpr int chunk = 1024;

    // All with the loop locked, or on its thread.
    bool connect(std::chrono::milliseconds answerWait);
    void startContext();
    void startStream();
    void contextChanged();
    void streamChanged();
    void lost();
    void callAgain();
    void drop();
    void apply();
    void fill(std::size_t bytes);
    void run(pa_operation* operation);
    std::string error() const;
    static void wake(void* output);

    SoundSource& source_;
    const int sampleRate_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_mainloop_api* api_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_io_event* woken_ = nullptr;
    pa_time_event* retry_ = nullptr;
    bool timedOut_ = false;
    bool started_ = false; // played once: a failure from now on is a lost server, called again
    bool away_ = false;    // the server went away and has not come back yet
    bool muted_ = false;   // as last applied
    std::uint64_t cuts_ = 0;
    float left_[chunk], right_[chunk];
};

} // namespace pantrino
