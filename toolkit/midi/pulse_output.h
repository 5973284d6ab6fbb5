#pragma once

#include <pulse/pulseaudio.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "synthesizer.h"

namespace pantrino {

// The music's stream into PulseAudio. The sound is rendered in libpulse's own thread, whenever the sound
// server asks for more, so that one thread wakes for each request: FluidSynth's own PulseAudio output
// renders in a thread of its own and hands each buffer over to libpulse's. While a tune plays the server
// holds seconds of it, so that the output wakes about once a second; muted, the stream is corked and
// nothing renders. A server that goes away, or was not there at the start and is waited for, is called again
// each second until it answers, though not while muted. Past the constructor's start, all runs on libpulse's
// thread or with its loop locked.
class PulseOutput {
  public:
    // Connects to the sound server and starts playing; on failure whyNot says why and nothing is rendered.
    // A server that takes the connection and never answers is given up on after `answerWait`.
    PulseOutput(SoundSource& source, int sampleRate,
                std::chrono::milliseconds answerWait = std::chrono::seconds(5))
        : source_(source), sampleRate_(sampleRate), muted_(source.muted()), cuts_(source.cuts()) {
        if (!loop_) {
            whyNot = "libpulse could not make its main loop";
            return;
        }
        api_ = pa_threaded_mainloop_get_api(loop_);
        // One timer: the first answer's deadline, then each call again of a lost server.
        const timeval at = after(answerWait);
        timer_ = api_->time_new(
            api_, &at, [](pa_mainloop_api*, pa_time_event*, const timeval*, void* o) { of(o).timeUp(); },
            this);
        if (const int fd = source.wakeFd(); fd >= 0)
            api_->io_new(
                api_, fd, PA_IO_EVENT_INPUT,
                [](pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void* o) {
                    std::uint64_t count;
                    if (::read(fd, &count, sizeof count) > 0) of(o).apply();
                },
                this);
        pa_threaded_mainloop_lock(loop_);
        startContext();
        if (context_ && pa_threaded_mainloop_start(loop_) < 0) whyNot = "libpulse could not start its thread";
        while (whyNot.empty() && PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)) &&
               (!stream_ || pa_stream_get_state(stream_) == PA_STREAM_CREATING))
            pa_threaded_mainloop_wait(loop_);
        started_ = whyNot.empty() && ready();
        api_->time_restart(timer_, nullptr);
        if (!started_ && whyNot.empty()) whyNot = pa_strerror(pa_context_errno(context_));
        pa_threaded_mainloop_unlock(loop_);
    }
    // Stops the rendering first; then all is freed on this thread alone, the loop's events with the loop.
    ~PulseOutput() {
        if (!loop_) return;
        pa_threaded_mainloop_stop(loop_);
        drop();
        pa_threaded_mainloop_free(loop_);
    }
    PulseOutput(const PulseOutput&) = delete;
    PulseOutput& operator=(const PulseOutput&) = delete;

    bool playing() const { return whyNot.empty(); }
    std::string whyNot;

    // After a failed start: the server is called again each second from now on, without a line each time, and
    // the sound starts once it answers. False when libpulse itself failed.
    bool waitForServer() {
        if (!context_) return false;
        pa_threaded_mainloop_lock(loop_);
        whyNot.clear();
        started_ = away_ = true;
        callAgain();
        pa_threaded_mainloop_unlock(loop_);
        return true;
    }

  private:
    static constexpr std::size_t frameBytes = 2 * sizeof(float);

    static PulseOutput& of(void* output) { return *static_cast<PulseOutput*>(output); }
    static timeval after(std::chrono::milliseconds wait) {
        timeval at{};
        return *pa_timeval_add(pa_gettimeofday(&at), static_cast<pa_usec_t>(wait.count()) * PA_USEC_PER_MSEC);
    }
    // Operations are sent and never waited for.
    static void run(pa_operation* operation) {
        if (operation) pa_operation_unref(operation);
    }

    void startContext() {
        pa_proplist* names = pa_proplist_from_string("application.icon_name=io.github.pantrino.Pantrino");
        context_ = pa_context_new_with_proplist(api_, "Pantrino", names);
        pa_proplist_free(names);
        if (!context_) {
            if (!started_) whyNot = "libpulse could not make a context";
            return lost();
        }
        pa_context_set_state_callback(
            context_, [](pa_context* c, void* o) { of(o).changed(c); }, this);
        if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) lost();
    }

    // The server holds two seconds and a half while a tune plays and asks for more once a second of them has
    // played, so that the output wakes about once a second; after a cut the sound starts once 0.05 s is in.
    // The sink is asked for what is left of the latency, (2.5 - 2 × 1) / 2 = 0.25 s: it wakes for the
    // shortest latency its streams ask, corked or not, so this is also how seldom it wakes while muted; and a
    // sink that can rewind (a sound card's) drops its part at a mute or a cut.
    void startStream() {
        const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, static_cast<std::uint32_t>(sampleRate_), 2};
        pa_proplist* role = pa_proplist_from_string(PA_PROP_MEDIA_ROLE "=music");
        stream_ = pa_stream_new_with_proplist(context_, "BGM", &format, nullptr, role);
        pa_proplist_free(role);
        if (!stream_) return lost();
        pa_stream_set_state_callback(
            stream_, [](pa_stream* s, void* o) { of(o).changed(s); }, this);
        pa_stream_set_write_callback(
            stream_, [](pa_stream*, std::size_t n, void* o) { of(o).fill(n); }, this);
        const auto bytes = [this](double seconds) {
            return static_cast<std::uint32_t>(seconds * sampleRate_) * std::uint32_t{frameBytes};
        };
        const pa_buffer_attr buffer{UINT32_MAX, bytes(2.5), bytes(0.05), bytes(1.0), UINT32_MAX};
        const auto flags =
            static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | (muted_ ? PA_STREAM_START_CORKED : 0));
        if (pa_stream_connect_playback(stream_, nullptr, &buffer, flags, nullptr, nullptr) < 0) lost();
    }

    // A context or stream once dropped is no longer ours: its last changes are passed over.
    void changed(pa_context* context) {
        if (context != context_) return;
        const pa_context_state_t state = pa_context_get_state(context);
        if (state == PA_CONTEXT_READY) startStream();
        if (!PA_CONTEXT_IS_GOOD(state)) lost();
        pa_threaded_mainloop_signal(loop_, 0);
    }
    void changed(pa_stream* stream) {
        if (stream != stream_) return;
        const pa_stream_state_t state = pa_stream_get_state(stream);
        if (state == PA_STREAM_READY && std::exchange(away_, false)) {
            source_.say(answered_ ? "music: the sound server is back" : "music: the sound server answered");
            source_.resume(); // before the stream's first request is served
        }
        if (state == PA_STREAM_READY) answered_ = true;
        if (state == PA_STREAM_READY) apply(); // what changed while it was made
        if (!PA_STREAM_IS_GOOD(state)) lost();
        pa_threaded_mainloop_signal(loop_, 0);
    }

    // The first connection's failure is the constructor's to tell; after it the server is called again until
    // it answers, with one line when it goes.
    void lost() {
        if (!started_) return;
        if (!std::exchange(away_, true))
            source_.say("music: the sound server went away; it is called again until it is back");
        callAgain();
    }
    // A second from now; muted, once the sound is back instead, so that nothing wakes meanwhile.
    void callAgain() {
        if (source_.muted()) {
            resting_ = true;
            return;
        }
        const timeval at = after(std::chrono::seconds(1));
        api_->time_restart(timer_, &at);
    }
    // At the first answer's deadline the connection is given up; after it, the lost server is called again.
    void timeUp() {
        if (!started_) {
            whyNot = "the sound server did not answer";
            pa_context_disconnect(context_);
            return;
        }
        drop();
        if (source_.muted())
            resting_ = true;
        else
            startContext();
    }
    // Disconnecting the context ends its stream too.
    void drop() {
        if (stream_) pa_stream_unref(std::exchange(stream_, nullptr));
        if (pa_context* context = std::exchange(context_, nullptr)) {
            pa_context_disconnect(context);
            pa_context_unref(context);
        }
    }

    bool ready() const { return stream_ && pa_stream_get_state(stream_) == PA_STREAM_READY; }

    // Woken, or the stream ready: the mute and the cuts as the source has them now; a stream made meanwhile
    // starts corked or not as last applied. Muted, the stream is corked at once and what the server holds
    // dropped; the server's requests then wait, unrendered, for the sound's return.
    void apply() {
        if (!ready()) {
            if (resting_ && !source_.muted()) { // called again as the sound comes back
                resting_ = false;
                drop();
                startContext();
            }
            return;
        }
        const bool muted = source_.muted(), muting = std::exchange(muted_, muted) != muted;
        const std::uint64_t cuts = source_.cuts();
        const bool cutting = std::exchange(cuts_, cuts) != cuts;
        if (muting && muted) {
            run(pa_stream_cork(stream_, 1, nullptr, nullptr));
            run(pa_stream_flush(stream_, nullptr, nullptr));
        } else if (muting) {
            source_.resume();
            run(pa_stream_cork(stream_, 0, nullptr, nullptr));
            fill(pa_stream_writable_size(stream_));
        } else if (cutting && !muted) {
            run(pa_stream_flush(stream_, nullptr, nullptr));
        }
    }
    // When the server has room for `bytes` more: rendered into libpulse's own buffers, a block at a time.
    void fill(std::size_t bytes) {
        while (!muted_ && bytes > 0) {
            void* buffer = nullptr;
            std::size_t size = bytes; // lowered to a block's size, in whole frames
            if (pa_stream_begin_write(stream_, &buffer, &size) < 0) return;
            const std::size_t frames = size / frameBytes;
            left_.resize(frames);
            right_.resize(frames);
            source_.render(static_cast<int>(frames), left_.data(), right_.data());
            auto* samples = static_cast<float*>(buffer);
            for (std::size_t i = 0; i < frames; ++i) {
                samples[2 * i] = left_[i];
                samples[2 * i + 1] = right_[i];
            }
            if (pa_stream_write(stream_, buffer, size, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
            bytes -= size;
        }
    }

    SoundSource& source_;
    const int sampleRate_;
    pa_threaded_mainloop* loop_ = pa_threaded_mainloop_new();
    pa_mainloop_api* api_ = nullptr;
    pa_context* context_ = nullptr;
    pa_stream* stream_ = nullptr;
    pa_time_event* timer_ = nullptr;
    bool started_ = false;  // played once: a failure from now on is a lost server, called again
    bool away_ = false;     // the server went away, or was not there, and has not answered since
    bool resting_ = false;  // away while muted: called again once the sound is back
    bool answered_ = false; // a stream was ready once
    bool muted_;            // as last applied to the stream
    std::uint64_t cuts_;
    std::vector<float> left_, right_;
};

} // namespace pantrino
