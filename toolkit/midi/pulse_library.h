#pragma once

// PulseAudio's declarations only: libpulse is opened at run time by the sound thread, as FluidSynth is (it
// comes with FluidSynth, so opening it costs nothing more).
#include <pulse/pulseaudio.h>

#include "opened_library.h"

namespace pantrino {

// Every PulseAudio function the music's output uses, named once.
// clang-format off
#define PANTRINO_PULSE_FUNCTIONS(F)     \
    F(pa_threaded_mainloop_new)         \
    F(pa_threaded_mainloop_free)        \
    F(pa_threaded_mainloop_start)       \
    F(pa_threaded_mainloop_stop)        \
    F(pa_threaded_mainloop_lock)        \
    F(pa_threaded_mainloop_unlock)      \
    F(pa_threaded_mainloop_wait)        \
    F(pa_threaded_mainloop_signal)      \
    F(pa_threaded_mainloop_get_api)     \
    F(pa_proplist_new)                  \
    F(pa_proplist_free)                 \
    F(pa_proplist_sets)                 \
    F(pa_context_new_with_proplist)     \
    F(pa_context_unref)                 \
    F(pa_context_connect)               \
    F(pa_context_disconnect)            \
    F(pa_context_get_state)             \
    F(pa_context_set_state_callback)    \
    F(pa_context_errno)                 \
    F(pa_strerror)                      \
    F(pa_stream_new_with_proplist)      \
    F(pa_stream_unref)                  \
    F(pa_stream_connect_playback)       \
    F(pa_stream_disconnect)             \
    F(pa_stream_get_state)              \
    F(pa_stream_set_state_callback)     \
    F(pa_stream_set_write_callback)     \
    F(pa_stream_begin_write)            \
    F(pa_stream_write)                  \
    F(pa_stream_cancel_write)           \
    F(pa_stream_writable_size)          \
    F(pa_stream_cork)                   \
    F(pa_stream_flush)                  \
    F(pa_stream_update_timing_info)     \
    F(pa_stream_get_timing_info)        \
    F(pa_operation_unref)
// clang-format on

// libpulse, opened for as long as this lives.
class PulseLibrary : public OpenedLibrary {
  public:
    PulseLibrary();

#define PANTRINO_PULSE_POINTER(name) decltype(&::name) name = nullptr;
    PANTRINO_PULSE_FUNCTIONS(PANTRINO_PULSE_POINTER)
#undef PANTRINO_PULSE_POINTER
};

} // namespace pantrino
