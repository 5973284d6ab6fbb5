#include "pulse_output.h"

#include <sys/time.h>
#include <unistd.h>

#include <algorithm>

namespace pantrino {

namespace {

constexpr std::size_t frameBytes = 2 * sizeof(float);

// The server holds two seconds and a half while a tune plays and asks for more once a second of them has
// played, so that the output wakes about once a second. The sink is asked for what is left of the latency,
// (2.5 - 2 × 1) / 2 = 0.25 s: it wakes for the shortest latency its streams ask, corked or not, so this is
// also how seldom it wakes while muted; and a sink that can rewind (a sound card's) drops its part at a mute
// or a cut.
constexpr double bufferSeconds = 2.5, refillSeconds = 1.0;
// After a cut the sound starts once this much is in, not once the whole buffer is.
constexpr double startSeconds = 0.05;
// While the server is away it is called again this often.
constexpr auto retryWait = std::chrono::seconds(1);

timeval after(std::chrono::milliseconds wait) {
    timeval at{};
    gettimeofday(&at, nullptr);
    const auto micro = std::chrono::duration_cast<std::chrono::microseconds>(wait).count() + at.tv_usec;
    at.tv_sec += static_cast<time_t>(micro / 1'000'000);
    at.tv_usec = static_cast<suseconds_t>(micro % 1'000'000);
    return at;
}

} // namespace

PulseOutput::PulseOutput(SoundSource& source, int sampleRate, std::chrono::milliseconds answerWait)
    : source_(source), sampleRate_(sampleRate) {
    loop_ = pa_threaded_mainloop_new();
    if (!loop_) {
        whyNot = "libpulse could not make its main loop";
        return;
    }
    api_ = pa_threaded_mainloop_get_api(loop_);
    pa_threaded_mainloop_lock(loop_);
    muted_ = source_.muted();
    cuts_ = source_.cuts();
    if (!connect(answerWait) && whyNot.empty()) whyNot = error();
    pa_threaded_mainloop_unlock(loop_);
}

PulseOutput::~PulseOutput() {
    if (!loop_) return;
    // Once the loop's thread has ended nothing renders, and the rest is freed on this thread alone.
    pa_threaded_mainloop_stop(loop_);
    if (woken_) api_->io_free(woken_);
    if (retry_) api_->time_free(retry_);
    drop();
    pa_threaded_mainloop_free(loop_);
}

// With the loop locked: the first connection, waited for.
bool PulseOutput::connect(std::chrono::milliseconds answerWait) {
    startContext();
    if (!context_) return false;
    if (pa_threaded_mainloop_start(loop_) < 0) {
        whyNot = "libpulse could not start its thread";
        return false;
    }
    const timeval deadline = after(answerWait);
    pa_time_event* timeout = api_->time_new(
        api_, &deadline,
        [](pa_mainloop_api*, pa_time_event*, const timeval*, void* output) {
            static_cast<PulseOutput*>(output)->timedOut_ = true;
            wake(output);
        },
        this);
    const auto streamState = [this] {
        return stream_ ? pa_stream_get_state(stream_) : PA_STREAM_UNCONNECTED;
    };
    while (!timedOut_ && PA_CONTEXT_IS_GOOD(pa_context_get_state(context_)) &&
           (streamState() == PA_STREAM_UNCONNECTED || streamState() == PA_STREAM_CREATING))
        pa_threaded_mainloop_wait(loop_);
    api_->time_free(timeout);
    if (timedOut_) whyNot = "the sound server did not answer";
    if (streamState() != PA_STREAM_READY || timedOut_) return false;
    started_ = true;
    if (const int fd = source_.wakeFd(); fd >= 0)
        woken_ = api_->io_new(
            api_, fd, PA_IO_EVENT_INPUT,
            [](pa_mainloop_api*, pa_io_event*, int fd, pa_io_event_flags_t, void* output) {
                std::uint64_t count;
                if (::read(fd, &count, sizeof count) < 0) return;
                static_cast<PulseOutput*>(output)->apply();
            },
            this);
    // What changed while the stream was made.
    apply();
    return true;
}

void PulseOutput::startContext() {
    pa_proplist* names = pa_proplist_new();
    pa_proplist_sets(names, PA_PROP_APPLICATION_NAME, "Pantrino");
    pa_proplist_sets(names, PA_PROP_APPLICATION_ICON_NAME, "io.github.pantrino.Pantrino");
    context_ = pa_context_new_with_proplist(api_, "Pantrino", names);
    pa_proplist_free(names);
    if (!context_) {
        if (!started_) whyNot = "libpulse could not make a context";
        return lost();
    }
    pa_context_set_state_callback(
        context_, [](pa_context*, void* output) { static_cast<PulseOutput*>(output)->contextChanged(); },
        this);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) lost();
}

void PulseOutput::startStream() {
    const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, static_cast<std::uint32_t>(sampleRate_), 2};
    pa_proplist* role = pa_proplist_new();
    pa_proplist_sets(role, PA_PROP_MEDIA_ROLE, "music");
    stream_ = pa_stream_new_with_proplist(context_, "BGM", &format, nullptr, role);
    pa_proplist_free(role);
    if (!stream_) return lost();
    pa_stream_set_state_callback(
        stream_, [](pa_stream*, void* output) { static_cast<PulseOutput*>(output)->streamChanged(); }, this);
    pa_stream_set_write_callback(
        stream_,
        [](pa_stream*, std::size_t bytes, void* output) { static_cast<PulseOutput*>(output)->fill(bytes); },
        this);
    const auto bytes = [this](double seconds) {
        return static_cast<std::uint32_t>(seconds * sampleRate_) * static_cast<std::uint32_t>(frameBytes);
    };
    const auto unset = static_cast<std::uint32_t>(-1);
    const pa_buffer_attr buffer{unset, bytes(bufferSeconds), bytes(startSeconds), bytes(refillSeconds),
                                unset};
    const auto flags =
        static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | (muted_ ? PA_STREAM_START_CORKED : 0));
    if (pa_stream_connect_playback(stream_, nullptr, &buffer, flags, nullptr, nullptr) < 0) lost();
}

void PulseOutput::contextChanged() {
    const pa_context_state_t state = pa_context_get_state(context_);
    if (state == PA_CONTEXT_READY) startStream();
    if (!PA_CONTEXT_IS_GOOD(state)) lost();
    wake(this);
}

void PulseOutput::streamChanged() {
    const pa_stream_state_t state = pa_stream_get_state(stream_);
    if (state == PA_STREAM_READY && away_) {
        away_ = false;
        source_.say("music: the sound server is back");
        // Before the stream's first request is served.
        source_.resume();
    }
    if (!PA_STREAM_IS_GOOD(state)) lost();
    wake(this);
}

// The first connection's failure is the constructor's to tell; after it the server is called again until
// it answers, with one line when it goes.
void PulseOutput::lost() {
    if (!started_ || retry_) return;
    if (!away_) source_.say("music: the sound server went away; it is called again until it is back");
    away_ = true;
    const timeval at = after(retryWait);
    retry_ = api_->time_new(
        api_, &at,
        [](pa_mainloop_api* api, pa_time_event* event, const timeval*, void* output) {
            auto& o = *static_cast<PulseOutput*>(output);
            api->time_free(event);
            o.retry_ = nullptr;
            o.callAgain();
        },
        this);
}

void PulseOutput::callAgain() {
    drop();
    startContext();
}

// The stream and context, told nothing more.
void PulseOutput::drop() {
    if (stream_) {
        pa_stream_set_state_callback(stream_, nullptr, nullptr);
        pa_stream_set_write_callback(stream_, nullptr, nullptr);
        if (PA_STREAM_IS_GOOD(pa_stream_get_state(stream_))) pa_stream_disconnect(stream_);
        pa_stream_unref(stream_);
        stream_ = nullptr;
    }
    if (context_) {
        pa_context_set_state_callback(context_, nullptr, nullptr);
        if (PA_CONTEXT_IS_GOOD(pa_context_get_state(context_))) pa_context_disconnect(context_);
        pa_context_unref(context_);
        context_ = nullptr;
    }
}

// Woken: the mute and the cuts as the source has them now. Muted, the stream is corked at once and what the
// server holds dropped; the server's requests then wait, unrendered, for the sound's return.
void PulseOutput::apply() {
    const bool muted = source_.muted();
    const std::uint64_t cuts = source_.cuts();
    const bool ready = stream_ && pa_stream_get_state(stream_) == PA_STREAM_READY;
    const bool muting = muted != muted_, cutting = cuts != cuts_;
    muted_ = muted;
    cuts_ = cuts;
    // A stream made later starts corked or not as muted_ says.
    if (!ready) return;
    if (muting && muted) {
        run(pa_stream_cork(stream_, 1, nullptr, nullptr));
        // Once the server says how much it still holds, that is dropped; not if the sound is back by then.
        run(pa_stream_update_timing_info(
            stream_,
            [](pa_stream* stream, int, void* output) {
                auto& o = *static_cast<PulseOutput*>(output);
                if (!o.muted_ || stream != o.stream_) return;
                if (const pa_timing_info* at = pa_stream_get_timing_info(stream);
                    at && at->write_index > at->read_index)
                    o.source_.dropped(static_cast<double>(at->write_index - at->read_index) / frameBytes /
                                      o.sampleRate_);
                o.run(pa_stream_flush(stream, nullptr, nullptr));
            },
            this));
    } else if (muting) {
        source_.resume();
        run(pa_stream_cork(stream_, 0, nullptr, nullptr));
        fill(pa_stream_writable_size(stream_));
    } else if (cutting && !muted_) {
        run(pa_stream_flush(stream_, nullptr, nullptr));
    }
}

// When the server has room for `bytes` more.
void PulseOutput::fill(std::size_t bytes) {
    if (muted_ || !stream_) return;
    while (bytes >= frameBytes) {
        void* buffer = nullptr;
        std::size_t size = bytes;
        if (pa_stream_begin_write(stream_, &buffer, &size) < 0 || !buffer) return;
        size = std::min(size, bytes) / frameBytes * frameBytes;
        if (size == 0) {
            pa_stream_cancel_write(stream_);
            return;
        }
        auto* samples = static_cast<float*>(buffer);
        const int frames = static_cast<int>(size / frameBytes);
        for (int done = 0; done < frames; done += chunk) {
            const int n = std::min(chunk, frames - done);
            source_.render(n, left_, right_);
            for (int i = 0; i < n; ++i) {
                samples[2 * (done + i)] = left_[i];
                samples[2 * (done + i) + 1] = right_[i];
            }
        }
        if (pa_stream_write(stream_, buffer, size, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
        bytes -= size;
    }
}

void PulseOutput::run(pa_operation* operation) {
    if (operation) pa_operation_unref(operation);
}

std::string PulseOutput::error() const {
    return context_ ? pa_strerror(pa_context_errno(context_)) : "failed";
}

void PulseOutput::wake(void* output) {
    auto& o = *static_cast<PulseOutput*>(output);
    pa_threaded_mainloop_signal(o.loop_, 0);
}

} // namespace pantrino
