#pragma once

#include <cstdint>
#include <functional>
#include <vector>

namespace pantrino {

// A number of `bytes` bytes, the most significant first, as Standard MIDI Files store them.
std::uint32_t bigEndian(const std::uint8_t* at, int bytes);

// One event of a track: its tick in the track, its status byte (0xFF for a meta event, 0xF0 or 0xF7 for
// system exclusive), a meta event's type, and its data.
struct TrackEvent {
    int track;
    std::int64_t tick;
    int status, type;
    const std::uint8_t* data;
    std::uint32_t size;
};

// Every event of a Standard MIDI File's tracks ("MTrk" chunks; others are passed over), in each track's
// order. What cannot be read ends its track; a chunk longer than the file ends with the file.
void forEachEvent(const std::vector<std::uint8_t>& tune, const std::function<void(const TrackEvent&)>& visit);

} // namespace pantrino
