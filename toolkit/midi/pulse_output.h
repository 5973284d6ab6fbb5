#pragma once

#include <chrono>
#include <cstdint>
#include <string>

#include "pulse_library.h"

namespace pantrino {

// The music's stream into PulseAudio. The sound is rendered in libpulse's own thread, whenever the sound
// server asks for more, so that one thread wakes for each request: FluidSynth's own PulseAudio output
// renders in a thread of its own and hands each buffer over to libpulse's. While a tune plays the server
// holds seconds of it, so that the output wakes about once a second; muted, the stream is corked and
// nothing renders. A server that goes away is called again until it is back.
class PulseOutput {
  public:
    // What the stream plays, and what it is asked to do; called on the output's own thread only.
    class Source {
      public:
        // Fills `frames` frames of each channel.
        virtual void render(int frames, float* left, float* right) = 0;
        // Written to (an eventfd's count) whenever muted() or cuts() may have changed; -1 for never.
        virtual int wakeFd() { return -1; }
        virtual bool muted() { return false; }
        // Each new cut drops what the server holds, so that a change of tune or a stop is heard at once.
        virtual std::uint64_t cuts() { return 0; }
        // At a mute: how much of what was rendered the server drops unheard.
        virtual void dropped(double /*seconds*/) {}
        // Just before the sound comes back after a mute or a lost server: the tune is brought to where the
        // clock says it is.
        virtual void resume() {}
        // One line each time the server goes away or comes back.
        virtual void say(const std::string&) {}

      protected:
        ~Source() = default;
    };

    // Connects to the sound server and starts playing; on failure whyNot says why and nothing is rendered.
    // A server that takes the connection and never answers is given up on after `answerWait`.
    PulseOutput(Source& source, int sampleRate,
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

    Source& source_;
    const int sampleRate_;
    PulseLibrary pulse_;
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
