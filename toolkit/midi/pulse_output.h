#pragma once

#include <chrono>
#include <string>

#include "pulse_library.h"

namespace pantrino {

// The music's stream into PulseAudio. The sound is rendered in libpulse's own thread, whenever the sound
// server asks for more, so that one thread wakes for each request: FluidSynth's own PulseAudio output
// renders in a thread of its own and hands each buffer over to libpulse's.
class PulseOutput {
  public:
    // Fills `frames` frames of each channel.
    using Render = void (*)(void* data, int frames, float* left, float* right);

    // Connects to the sound server and starts playing, rendering ahead as much as the server keeps of a
    // buffer of `bufferFrames`; on failure whyNot says why and nothing is rendered. A server that takes the
    // connection and never answers is given up on after `answerWait`.
    PulseOutput(Render render, void* data, int bufferFrames, int sampleRate,
                std::chrono::milliseconds answerWait = std::chrono::seconds(5));
    // Stops the rendering before it returns.
    ~PulseOutput();
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    bool playing() const { return whyNot.empty(); }
    std::string whyNot;

  private:
    static constexpr int chunk = 1024;

    bool connect(int bufferFrames, int sampleRate, std::chrono::milliseconds answerWait);
    bool waitWhile(bool (*pending)(const PulseOutput&));
    std::string error() const;
    static void wake(void* output);
    static void write(pa_stream* stream, std::size_t bytes, void* output);

    const Render render_;
    void* const data_;
    PulseLibrary pulse_;
    pa_threaded_mainloop* loop_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    bool timedOut_ = false;
    float left_[chunk], right_[chunk];
};

} // namespace pantrino
