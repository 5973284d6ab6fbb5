#include "pulse_output.h"

#include <sys/time.h>

#include <algorithm>
#include <cstdint>

namespace pantrino {

namespace {

constexpr std::size_t frameBytes = 2 * sizeof(float);

} // namespace

PulseOutput::PulseOutput(Render render, void* data, int bufferFrames, int sampleRate,
                         std::chrono::milliseconds answerWait)
    : render_(render), data_(data) {
    if (!pulse_.opened()) {
        whyNot = pulse_.whyNot;
        return;
    }
    loop_ = pulse_.pa_threaded_mainloop_new();
    if (!loop_) {
        whyNot = "libpulse could not make its main loop";
        return;
    }
    pulse_.pa_threaded_mainloop_lock(loop_);
    if (!connect(bufferFrames, sampleRate, answerWait) && whyNot.empty()) whyNot = error();
    pulse_.pa_threaded_mainloop_unlock(loop_);
}

PulseOutput::~PulseOutput() {
    if (!loop_) return;
    // Once the loop's thread has ended nothing renders, and the rest is freed on this thread alone.
    pulse_.pa_threaded_mainloop_stop(loop_);
    if (stream_) {
        pulse_.pa_stream_disconnect(stream_);
        pulse_.pa_stream_unref(stream_);
    }
    if (context_) {
        pulse_.pa_context_disconnect(context_);
        pulse_.pa_context_unref(context_);
    }
    pulse_.pa_threaded_mainloop_free(loop_);
}

// With the loop locked.
bool PulseOutput::connect(int bufferFrames, int sampleRate, std::chrono::milliseconds answerWait) {
    pa_mainloop_api* api = pulse_.pa_threaded_mainloop_get_api(loop_);
    pa_proplist* names = pulse_.pa_proplist_new();
    pulse_.pa_proplist_sets(names, PA_PROP_APPLICATION_NAME, "Pantrino");
    pulse_.pa_proplist_sets(names, PA_PROP_APPLICATION_ICON_NAME, "io.github.pantrino.Pantrino");
    context_ = pulse_.pa_context_new_with_proplist(api, "Pantrino", names);
    pulse_.pa_proplist_free(names);
    if (!context_) {
        whyNot = "libpulse could not make a context";
        return false;
    }
    pulse_.pa_context_set_state_callback(
        context_, [](pa_context*, void* output) { wake(output); }, this);
    if (pulse_.pa_context_connect(context_, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) return false;
    if (pulse_.pa_threaded_mainloop_start(loop_) < 0) {
        whyNot = "libpulse could not start its thread";
        return false;
    }
    timeval deadline{};
    gettimeofday(&deadline, nullptr);
    const auto micro =
        std::chrono::duration_cast<std::chrono::microseconds>(answerWait).count() + deadline.tv_usec;
    deadline.tv_sec += static_cast<time_t>(micro / 1'000'000);
    deadline.tv_usec = static_cast<suseconds_t>(micro % 1'000'000);
    pa_time_event* timeout = api->time_new(
        api, &deadline,
        [](pa_mainloop_api*, pa_time_event*, const timeval*, void* output) {
            static_cast<PulseOutput*>(output)->timedOut_ = true;
            wake(output);
        },
        this);
    const bool connected = waitWhile([](const PulseOutput& o) {
        const pa_context_state_t state = o.pulse_.pa_context_get_state(o.context_);
        return PA_CONTEXT_IS_GOOD(state) && state != PA_CONTEXT_READY;
    });
    if (!connected) {
        api->time_free(timeout);
        return false;
    }

    const pa_sample_spec format{PA_SAMPLE_FLOAT32NE, static_cast<std::uint32_t>(sampleRate), 2};
    pa_proplist* role = pulse_.pa_proplist_new();
    pulse_.pa_proplist_sets(role, PA_PROP_MEDIA_ROLE, "music");
    stream_ = pulse_.pa_stream_new_with_proplist(context_, "BGM", &format, nullptr, role);
    pulse_.pa_proplist_free(role);
    if (!stream_) {
        api->time_free(timeout);
        return false;
    }
    pulse_.pa_stream_set_state_callback(
        stream_, [](pa_stream*, void* output) { wake(output); }, this);
    pulse_.pa_stream_set_write_callback(stream_, write, this);
    // The server keeps what it finds best of the buffer asked for, and asks for more as it plays.
    const auto unset = static_cast<std::uint32_t>(-1);
    const pa_buffer_attr buffer{unset, static_cast<std::uint32_t>(bufferFrames * frameBytes), unset, unset,
                                unset};
    const bool played = pulse_.pa_stream_connect_playback(stream_, nullptr, &buffer, PA_STREAM_ADJUST_LATENCY,
                                                          nullptr, nullptr) == 0 &&
                        waitWhile([](const PulseOutput& o) {
                            return o.pulse_.pa_stream_get_state(o.stream_) == PA_STREAM_CREATING;
                        }) &&
                        pulse_.pa_stream_get_state(stream_) == PA_STREAM_READY;
    api->time_free(timeout);
    return played;
}

// With the loop locked: false if the server did not answer in time or the context failed.
bool PulseOutput::waitWhile(bool (*pending)(const PulseOutput&)) {
    while (pending(*this) && !timedOut_)
        pulse_.pa_threaded_mainloop_wait(loop_);
    if (timedOut_) whyNot = "the sound server did not answer";
    return !timedOut_ && PA_CONTEXT_IS_GOOD(pulse_.pa_context_get_state(context_));
}

std::string PulseOutput::error() const {
    return context_ ? pulse_.pa_strerror(pulse_.pa_context_errno(context_)) : "failed";
}

void PulseOutput::wake(void* output) {
    auto& o = *static_cast<PulseOutput*>(output);
    o.pulse_.pa_threaded_mainloop_signal(o.loop_, 0);
}

// In the loop's thread, when the server has room for `bytes` more.
void PulseOutput::write(pa_stream* stream, std::size_t bytes, void* output) {
    auto& o = *static_cast<PulseOutput*>(output);
    while (bytes >= frameBytes) {
        void* buffer = nullptr;
        std::size_t size = bytes;
        if (o.pulse_.pa_stream_begin_write(stream, &buffer, &size) < 0 || !buffer) return;
        size = std::min(size, bytes) / frameBytes * frameBytes;
        if (size == 0) {
            o.pulse_.pa_stream_cancel_write(stream);
            return;
        }
        auto* samples = static_cast<float*>(buffer);
        const int frames = static_cast<int>(size / frameBytes);
        for (int done = 0; done < frames; done += chunk) {
            const int n = std::min(chunk, frames - done);
            o.render_(o.data_, n, o.left_, o.right_);
            for (int i = 0; i < n; ++i) {
                samples[2 * (done + i)] = o.left_[i];
                samples[2 * (done + i) + 1] = o.right_[i];
            }
        }
        if (o.pulse_.pa_stream_write(stream, buffer, size, nullptr, 0, PA_SEEK_RELATIVE) < 0) return;
        bytes -= size;
    }
}

} // namespace pantrino
