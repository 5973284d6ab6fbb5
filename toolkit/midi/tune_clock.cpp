#include "tune_clock.h"

#include <algorithm>
#include <cmath>
#include <map>

namespace pantrino {

namespace {

constexpr double defaultTempo = 500000; // microseconds a beat: 120 beats a minute

std::uint32_t bigEndian(const std::uint8_t* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | at[i];
    return value;
}

// One track's tempo changes, by the tick they fall on; what cannot be read ends the track.
void readTempos(const std::uint8_t* at, const std::uint8_t* end, std::map<std::int64_t, double>& tempos) {
    std::int64_t tick = 0;
    int status = 0;
    const auto varLength = [&](std::uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4 && at < end; ++i) {
            const int byte = *at++;
            value = value << 7 | static_cast<std::uint32_t>(byte & 0x7F);
            if (!(byte & 0x80)) return true;
        }
        return false;
    };
    std::uint32_t value = 0;
    while (varLength(value) && at < end) {
        tick += value;
        const int first = *at;
        if (first == 0xFF || first == 0xF0 || first == 0xF7) {
            const int type = first == 0xFF && end - at > 1 ? at[1] : -1;
            at += first == 0xFF ? 2 : 1;
            if (at > end || !varLength(value) || static_cast<std::uint32_t>(end - at) < value) return;
            if (type == 0x51 && value == 3) tempos[tick] = bigEndian(at, 3);
            at += value;
            status = 0;
            continue;
        }
        if (first & 0x80) {
            status = first;
            ++at;
        }
        if (status < 0x80 || status >= 0xF0) return;
        const int kind = status & 0xF0;
        const long size = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
        if (end - at < size) return;
        at += size;
    }
}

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
    std::map<std::int64_t, double> tempos;
    const std::uint8_t* const end = tune.data() + tune.size();
    for (const std::uint8_t* at = tune.data(); end - at >= 8;) {
        const std::uint32_t type = bigEndian(at, 4), length = bigEndian(at + 4, 4);
        at += 8;
        const std::uint8_t* chunkEnd = static_cast<std::uint32_t>(end - at) < length ? end : at + length;
        if (type == 0x4D54726B /* MTrk */) readTempos(at, chunkEnd, tempos);
        at = chunkEnd;
    }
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
