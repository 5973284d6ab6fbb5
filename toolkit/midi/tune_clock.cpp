#include "tune_clock.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "track_events.h"

namespace pantrino {

namespace {

constexpr double defaultTempo = 500000; // microseconds a beat: 120 beats a minute

} // namespace

std::int64_t tickAt(const std::vector<std::uint8_t>& tune, double seconds) {
    if (tune.size() < 14 || bigEndian(tune.data(), 4) != 0x4D546864 /* MThd */) return -1;
    const std::uint32_t division = bigEndian(tune.data() + 12, 2);
    if (division & 0x8000) { // frames a second and ticks a frame, whatever the tempo
        const int frames = -static_cast<std::int8_t>(division >> 8);
        return static_cast<std::int64_t>(
            std::floor(seconds * (frames == 29 ? 29.97 : frames) * (division & 0xFF)));
    }
    if (division == 0) return -1;
    // The tempo changes of every track, by the tick they fall on.
    std::map<std::int64_t, double> tempos;
    forEachEvent(tune, [&tempos](const TrackEvent& event) {
        if (event.status == 0xFF && event.type == 0x51 && event.size == 3)
            tempos[event.tick] = bigEndian(event.data, 3);
    });
    // Through each stretch of one tempo until the time is spent.
    std::int64_t tick = 0;
    double tempo = defaultTempo, left = std::max(0.0, seconds);
    for (const auto& [at, next] : tempos) {
        const double stretch = static_cast<double>(at - tick) * tempo / 1e6 / division;
        if (stretch >= left) break;
        left -= stretch;
        tick = at;
        if (next > 0) tempo = next;
    }
    return tick + static_cast<std::int64_t>(std::floor(left * 1e6 / tempo * division));
}

} // namespace pantrino
