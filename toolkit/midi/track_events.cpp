/*
 * Cuts a MIDI file held in memory into chunks and hands each event of its track chunks to a
 * callback. The chunk loop sets the bounds and the track walker stays within them, so a track that
 * breaks off doesn't stop the next from being read. Event data points into the tune's own bytes.
 */
#include "track_events.h"

namespace pantrino {

// The caller makes sure the bytes exist; beyond four, the leading ones are shifted out. 0x01 0xF4
// gives 500.
std::uint32_t bigEndian(const std::uint8_t* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | at[i];
    return value;
}

namespace {

void walkTrack(int track, const std::uint8_t* at, const std::uint8_t* end,
               const std::function<void(const TrackEvent&)>& visit) {
    // A delta time or a length; false when the track ends inside it.
    const auto varLength = [&](std::uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4 && at < end; ++i) {
            const int byte = *at++;
            // Seven bits a byte, high bit meaning more follow: 0x81 0x48 gives 1 * 128 + 72 = 200.
            value = value << 7 | static_cast<std::uint32_t>(byte & 0x7F);
            if (!(byte & 0x80)) return true;
        }
        // Also reached when a fourth byte still asks for another.
        return false;
    };
    std::int64_t tick = 0;
    int status = 0; // running status: a channel message may leave out its status byte
    std::uint32_t value = 0;
    while (varLength(value) && at < end) {
        tick += value;
        const int first = *at;
        if (first == 0xFF || first == 0xF0 ||
            first == 0xF7) { // meta: type, length, data; sysex: length, data
            const int type = first == 0xFF && end - at > 1 ? at[1] : -1;
            at += first == 0xFF ? 2 : 1;
            // The length may overwrite the delta time here, as tick already holds it.
            if (at > end || !varLength(value) || static_cast<std::uint32_t>(end - at) < value) return;
            visit({track, tick, first, type, at, value});
            at += value;
            // A data byte straight after this event therefore ends the track.
            status = 0;
            continue;
        }
        if (first & 0x80) {
            status = first;
            ++at;
        }
        if (status < 0x80 || status >= 0xF0) return; // not a channel message: nothing more to trust
        const int kind = status & 0xF0;
        const std::uint32_t size = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
        if (static_cast<std::uint32_t>(end - at) < size) return;
        visit({track, tick, status, -1, at, size});
        at += size;
    }
}

} // namespace

void forEachEvent(const std::vector<std::uint8_t>& tune,
                  const std::function<void(const TrackEvent&)>& visit) {
    const std::uint8_t* const end = tune.data() + tune.size();
    int track = 0;
    for (const std::uint8_t* at = tune.data(); end - at >= 8;) {
        const std::uint32_t type = bigEndian(at, 4), length = bigEndian(at + 4, 4);
        at += 8;
        // Measured against the bytes left, so that at + length is formed only when it stays inside
        // the buffer.
        const std::uint8_t* chunkEnd = static_cast<std::uint32_t>(end - at) < length ? end : at + length;
        if (type == 0x4D54726B /* MTrk */) walkTrack(track++, at, chunkEnd, visit);
        at = chunkEnd;
    }
}

} // namespace pantrino
