/*
 * Builds small MIDI files byte by byte, has readMidiFile parse them, and compares the events found
 * with expected text. Each case gives raw track bytes, which withTracks wraps in a header and
 * track chunks. eventsOf then flattens the parsed events into one string, so a single comparison
 * covers order, track, tick, status, type and data. Nothing is read from disk or played.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "toolkit/midi/midi_file.h"

namespace pantrino {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A format 1 file of these tracks, each as written, at 480 ticks a beat.
Bytes withTracks(const std::vector<Bytes>& tracks) {
    // The track count fills only the low byte of its two-byte field, so a case can hold at most
    // 255 tracks. The last two bytes are the division, high byte first: 0x01E0 is 480.
    Bytes bytes{'M',  'T', 'h', 'd', 0, 0, 0, 6, 0, 1, 0, static_cast<std::uint8_t>(tracks.size()),
                0x01, 0xE0};
    for (const Bytes& events : tracks) {
        bytes.insert(bytes.end(), {'M', 'T', 'r', 'k'});
        // The chunk length is four bytes, highest first: 300 bytes of events would give 0, 0, 1,
        // 44.
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.push_back(static_cast<std::uint8_t>(events.size() >> shift));
        bytes.insert(bytes.end(), events.begin(), events.end());
    }
    return bytes;
}

// Each event as "track@tick status data…" (a meta event's type after its status), in the order read.
std::string eventsOf(const MidiFile& file) {
    std::string text;
    for (const TrackEvent& event : file.events) {
        char head[32];
        std::snprintf(head, sizeof head, "%s%d@%lld %02X", text.empty() ? "" : ", ", event.track,
                      static_cast<long long>(event.tick), event.status);
        text += head;
        // A negative type marks an event that has none, such as a note. Types print in decimal
        // while the status is hexadecimal, so an end of track, FF 2F, reads "FF.47".
        if (event.type >= 0) text += "." + std::to_string(event.type);
        for (std::uint32_t i = 0; i < event.size; ++i)
            text += " " + std::to_string(event.data[i]);
    }
    return text;
}

// Hand-made tunes with every kind of event a track holds, each with the length of its data: what the reader
// finds is what FluidSynth's player plays.
TEST(MidiFile, readsEachKindOfEventWithItsLength) {
    // Delta times carry seven bits a byte: 0x83 0x60 is 3 * 128 + 96 = 480, and 0x81 0x80 0x00
    // adds 16384, giving tick 16864. Events are expected track after track, not merged by tick, so
    // 1@16 follows 0@16864.
    const struct {
        const char* name;
        Bytes tune;
        const char* events;
    } cases[] = {
        {"each channel message, two data bytes but a program's and channel pressure's one",
         withTracks({{0x00, 0x80, 60,   64, 0x10, 0x90, 60, 100,  0x10, 0xA0, 60, 30,   0x10, 0xB0, 7,
                      90,   0x10, 0xC0, 5,  0x10, 0xD0, 40, 0x10, 0xE0, 0,    64, 0x00, 0xFF, 0x2F, 0}}),
         "0@0 80 60 64, 0@16 90 60 100, 0@32 A0 60 30, 0@48 B0 7 90, 0@64 C0 5, 0@80 D0 40, 0@96 E0 0 64, "
         "0@96 FF.47"},
        {"running status, across one data byte and two",
         withTracks({{0x00, 0xC3, 5,   0x00, 6,  0x10, 0xD3, 40,   0x10, 41, 0x10,
                      0x93, 60,   100, 0x10, 62, 100,  0x00, 0xFF, 0x2F, 0}}),
         "0@0 C3 5, 0@0 C3 6, 0@16 D3 40, 0@32 D3 41, 0@48 93 60 100, 0@64 93 62 100, 0@64 FF.47"},
        {"meta events and system exclusive give their length, and are the running status after them too",
         withTracks({{0x00, 0x90, 60,   100,  0x00, 0xFF, 0x01, 3,    'a',  'b',  'c',  0x00, 0x01, 1,
                      'x',  0x00, 0xFF, 0x51, 3,    7,    0xA1, 0x20, 0x00, 0xF0, 5,    0x7E, 0x7F, 0x09,
                      0x01, 0xF7, 0x00, 2,    0x43, 0xF7, 0x10, 0x90, 62,   100,  0x00, 0xFF, 0x2F, 0}}),
         "0@0 90 60 100, 0@0 FF.1 97 98 99, 0@0 FF.1 120, 0@0 FF.81 7 161 32, 0@0 F0 126 127 9 1 247, "
         "0@0 F0 67 247, 0@16 90 62 100, 0@16 FF.47"},
        {"delta times of several bytes add up, each track from its own start",
         withTracks({{0x83, 0x60, 0xC0, 1, 0x81, 0x80, 0x00, 0xC0, 2, 0x00, 0xFF, 0x2F, 0},
                     {0x10, 0xC1, 3, 0x00, 0xFF, 0x2F, 0}}),
         "0@480 C0 1, 0@16864 C0 2, 0@16864 FF.47, 1@16 C1 3, 1@16 FF.47"},
        {"the end of a track ends its reading; a track without one ends with its bytes",
         withTracks({{0x00, 0xC0, 1, 0x00, 0xFF, 0x2F, 0, 0x00, 0xC0, 2}, {0x00, 0xD1, 9}}),
         "0@0 C0 1, 0@0 FF.47, 1@0 D1 9"},
    };
    for (const auto& [name, tune, events] : cases) {
        SCOPED_TRACE(name);
        const MidiFile file = readMidiFile(tune);
        // An empty reason is expected even for the track that lacks an end event.
        EXPECT_EQ(file.why, "");
        EXPECT_EQ(file.division, 480u);
        EXPECT_EQ(eventsOf(file), events);
    }
}

} // namespace
} // namespace pantrino
