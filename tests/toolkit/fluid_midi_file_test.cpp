/*
 * Checks which byte strings summarizeMidiFile accepts as playable MIDI and how many seconds it
 * gives them. The helpers assemble files byte by byte, so a case can hold a broken track or a
 * header that disagrees with its body, while MidiFileBuilder supplies well-formed ones. The table
 * pairs each file with its length, or with no value for a refusal, and the single test walks it.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "midi_file.h"
#include "midi_file_builder.h"

namespace pantrino {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The length goes out as four bytes, highest first, as MIDI files store it: a body of 6 bytes
// gives 0, 0, 0, 6 after the tag. The tag must have at least four characters.
Bytes chunk(const char* tag, const Bytes& body) {
    Bytes out(tag, tag + 4);
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(static_cast<std::uint8_t>(body.size() >> shift));
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// A file from a raw header (format, track count, division) and raw track bodies.
Bytes smf(std::uint16_t format, std::uint16_t tracks, std::uint16_t division,
          const std::vector<Bytes>& bodies) {
    // The track count is written as passed and not taken from the bodies, which lets a case
    // promise two tracks and hold one. Division 0xE728 is split into 0xE7 and 0x28.
    Bytes out =
        chunk("MThd", {0, static_cast<std::uint8_t>(format), 0, static_cast<std::uint8_t>(tracks),
                       static_cast<std::uint8_t>(division >> 8), static_cast<std::uint8_t>(division)});
    for (const auto& body : bodies) {
        Bytes track = chunk("MTrk", body);
        out.insert(out.end(), track.begin(), track.end());
    }
    return out;
}

const Bytes endOfTrack{0x00, 0xFF, 0x2F, 0x00};
const Bytes tempo60{0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40}; // a second per quarter
// A note held for 1920 ticks (7 bytes of delta: 0x8F 0x00), then the end.
const Bytes longNote{0x00, 0x90, 0x3C, 0x40, 0x8F, 0x00, 0x80, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00};

Bytes plus(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Case {
    const char* name;
    Bytes bytes;
    std::optional<double> seconds; // empty: not a file the player can take
};

// Expected lengths are ticks / division * seconds per quarter, with 0.5 s where no tempo is set:
// an end of track at tick 2400 gives 2400 / 480 * 0.5 = 2.5. With two tempos, 480 ticks at 1 s per
// quarter and 480 at 0.25 s add up to 1.25. In format 1 the first track's tempo times the second's
// 1920 ticks: 4 quarters, 4 s.
std::vector<Case> cases() {
    return {
        {"one second at the default tempo", MidiFileBuilder(480).note(0, 480, 0, 60, 100).bytes(960), 1.0},
        {"the end of track sets the length", MidiFileBuilder(480).note(0, 100, 0, 60, 100).bytes(2400), 2.5},
        {"tempo changes on the way",
         MidiFileBuilder(480).tempo(0, 1000000).tempo(480, 250000).note(0, 960, 0, 60, 100).bytes(960), 1.25},
        {"format 1: the tempo track rules the longest track",
         smf(1, 2, 480, {plus(tempo60, endOfTrack), longNote}), 4.0},
        {"running status",
         smf(0, 1, 96, {{0x00, 0x90, 0x3C, 0x40, 0x60, 0x3C, 0x00, 0x00, 0xFF, 0x2F, 0x00}}), 0.5},
        {"a chunk of another program is skipped",
         plus(plus(smf(0, 1, 480, {}), chunk("XFIH", {1, 2, 3})), chunk("MTrk", longNote)), 2.0},
        {"no end of track: the last event ends it",
         smf(0, 1, 480, {{0x00, 0x90, 0x3C, 0x40, 0x83, 0x60, 0x80, 0x3C, 0x00}}), 0.5},
        {"nothing at all", {}, std::nullopt},
        {"text", Bytes{'n', 'o', 't', ' ', 'm', 'i', 'd', 'i', '\n'}, std::nullopt},
        {"header cut short", Bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0}, std::nullopt},
        {"format 2", smf(2, 1, 480, {endOfTrack}), std::nullopt},
        {"SMPTE timing", smf(0, 1, 0xE728, {endOfTrack}), std::nullopt},
        {"division zero", smf(0, 1, 0, {endOfTrack}), std::nullopt},
        {"no tracks", smf(0, 0, 480, {}), std::nullopt},
        {"fewer tracks than the header says", smf(1, 2, 480, {endOfTrack}), std::nullopt},
        {"track longer than the file",
         [] {
             Bytes b = smf(0, 1, 480, {longNote});
             // The chunk still announces 13 bytes, but 10 are left.
             b.resize(b.size() - 3);
             return b;
         }(),
         std::nullopt},
        {"data byte with no status before it", smf(0, 1, 480, {{0x00, 0x3C, 0x40, 0x00, 0xFF, 0x2F, 0x00}}),
         std::nullopt},
        {"status byte where data belongs", smf(0, 1, 480, {{0x00, 0x90, 0x3C, 0x90, 0x00, 0xFF, 0x2F, 0x00}}),
         std::nullopt},
        {"delta time of five bytes", smf(0, 1, 480, {{0x81, 0x81, 0x81, 0x81, 0x01, 0xFF, 0x2F, 0x00}}),
         std::nullopt},
        {"meta event longer than the track", smf(0, 1, 480, {{0x00, 0xFF, 0x01, 0x10, 'a'}}), std::nullopt},
    };
}

TEST(MidiFileSummary, acceptsWhatThePlayerPlaysAndTimesIt) {
    for (const auto& c : cases()) {
        SCOPED_TRACE(c.name);
        auto summary = summarizeMidiFile(c.bytes);
        // Stops the test on a mismatch, so that below both values are present or both absent.
        ASSERT_EQ(summary.has_value(), c.seconds.has_value());
        if (summary) {
            EXPECT_NEAR(summary->seconds, *c.seconds, 1e-9);
        }
    }
}

} // namespace
} // namespace pantrino
