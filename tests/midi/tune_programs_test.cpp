/*
 * Checks which bank and program pairs instrumentsOf finds in the bytes of a MIDI file, and which
 * keys it gives each pair. The input is a shipped tune read from disk, a single track written byte
 * by byte through oneTrack, or several tracks built with the shared test helpers. Two tests drop
 * the keys through programsOf and compare the pairs as text from describe, so order and repeats
 * count as well as content. The last test keeps the keys and writes them out itself.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "midi_test_support.h"
#include "toolkit/midi/tune_programs.h"

namespace pantrino {
namespace {

using namespace testing;
using Programs = std::vector<MidiProgram>;
using Bytes = std::vector<std::uint8_t>;

// Makes a failed comparison readable: the pairs 0/5 and 128/0 become " 0/5 128/0", and no pairs
// give an empty string.
std::string describe(const Programs& programs) {
    std::string text;
    for (const auto& [bank, program] : programs)
        text += " " + std::to_string(bank) + "/" + std::to_string(program);
    return text;
}

// The instruments a tune selects, without their keys.
Programs programsOf(const Bytes& tune) {
    // Keeps the order instrumentsOf yields and removes no repeats, so a pair given twice would
    // show in the text.
    Programs programs;
    for (const auto& [program, keys] : instrumentsOf(tune))
        programs.push_back(program);
    return programs;
}

// A file that cannot be opened gives no bytes rather than an error, so the caller has to check for
// that.
Bytes shippedTune(const std::string& file) {
    std::ifstream in(fs::path(PANTRINO_SOURCE_DIR) / "assets" / "music" / file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Every instrument each shipped tune selects: bank 0, and the standard kit for the drums.
TEST(TunePrograms, ofEachShippedTuneAreTheInstrumentsItsScoreNames) {
    const struct {
        const char* file;
        // Listed by rising bank, then rising program, since the comparison depends on order.
        Programs programs;
    } tunes[] = {
        {"01NATSUNOKOMACHI.mid",
         {{0, 9},
          {0, 12},
          {0, 21},
          {0, 24},
          {0, 32},
          {0, 33},
          {0, 45},
          {0, 46},
          {0, 48},
          {0, 49},
          {0, 68},
          {0, 71},
          {0, 73},
          {0, 77},
          {0, 106},
          {0, 107},
          {128, 0}}},
        {"sinden.mid",
         {{0, 42}, {0, 43}, {0, 44}, {0, 47}, {0, 49}, {0, 52}, {0, 57}, {0, 60}, {0, 69}, {128, 0}}},
        {"01happyhip.mid", {{0, 1}, {0, 9}, {0, 12}, {0, 13}, {0, 48}, {0, 56}, {0, 58}, {0, 61}, {128, 0}}},
    };
    for (const auto& [file, programs] : tunes) {
        SCOPED_TRACE(file);
        const Bytes bytes = shippedTune(file);
        // Ends the whole test, so the tunes after a missing one are not checked.
        ASSERT_FALSE(bytes.empty());
        EXPECT_EQ(describe(programsOf(bytes)), describe(programs));
    }
}

// A format 0 file of one track holding these events, its length as said or as given.
Bytes oneTrack(const Bytes& events, std::uint32_t length = 0) {
    // Zero means not given, so a track said to be empty cannot be asked for here.
    if (!length) length = static_cast<std::uint32_t>(events.size());
    // Format 0, one track, and a division of 0x01E0, which is 480 ticks a beat.
    Bytes bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1, 0x01, 0xE0, 'M', 'T', 'r', 'k'};
    // The length goes high byte first: 1000 is written 00 00 03 E8.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.push_back(static_cast<std::uint8_t>(length >> shift));
    bytes.insert(bytes.end(), events.begin(), events.end());
    return bytes;
}

TEST(TunePrograms, areReadAsFluidSynthSelectsThem) {
    struct Case {
        const char* name;
        Bytes file;
        Programs expected;
    };
    // In the bytes, a delta time comes before each event, and the low half of a status byte is the
    // channel counted from 0, so 0x99 is a note-on on channel 10. A delta may take two bytes: 0x83
    // 0x60 is 3 * 128 + 96 = 480 ticks. In the running status case, the 6 after the second delta
    // has no status of its own and reuses 0xC0, which selects program 6.
    const Case cases[] = {
        {"a note before any program plays the piano, on channel 10 the standard kit",
         oneTrack({0x00, 0x93, 60, 0, 0x00, 0xC3, 5, 0x00, 0x91, 60, 100, 0x00, 0x99, 36, 100}),
         {{0, 0}, {0, 5}, {128, 0}}},
        {"running status",
         oneTrack({0x00, 0xC0, 5, 0x00, 6, 0x00, 0x90, 60, 100, 0x10, 60, 0}),
         {{0, 5}, {0, 6}}},
        {"a bank select's high byte, not its low",
         oneTrack({0x00, 0xB1, 0, 8, 0x00, 0xB1, 32, 3, 0x00, 0xC1, 16}),
         {{8, 16}}},
        {"a bank select holds for the rest of its own track, not the next one's",
         midiFileBytes({{control(0, 1, 0, 8), program(0, 1, 16), program(ticksPerBeat, 1, 17)},
                        {program(0, 1, 18), noteOn(ticksPerBeat, 2, 60, 100)}},
                       ticksPerBeat, 2 * ticksPerBeat),
         {{0, 0}, {0, 18}, {8, 16}, {8, 17}}},
        {"channel 10 plays the drum kits whatever the bank",
         oneTrack({0x00, 0xB9, 0, 8, 0x00, 0xC9, 16}),
         {{128, 16}}},
        {"meta and system exclusive data are not events",
         oneTrack({0x00, 0xFF, 0x01, 2, 0xC0, 7, 0x00, 0xF0, 2, 0xC0, 8, 0x83, 0x60, 0xC0, 3}),
         {{0, 3}}},
        {"cut short in an event", oneTrack({0x00, 0xC0, 5, 0x00, 0xB0, 0}), {{0, 5}}},
        {"a track said to be longer than the file",
         oneTrack({0x00, 0xC2, 9, 0x00, 0xFF, 0x2F}, 1000),
         {{0, 9}}},
        {"the end of its track ends what is read",
         oneTrack({0x00, 0xC0, 5, 0x00, 0xFF, 0x2F, 0, 0x00, 0xC0, 9}),
         {{0, 5}}},
        {"a byte no tune holds ends the track",
         oneTrack({0x00, 0xC0, 5, 0x00, 7, 0x00, 0xF4, 0x00, 0xC0, 9}),
         {{0, 5}, {0, 7}}},
        {"not a MIDI file", {'R', 'I', 'F', 'F', 0, 0, 0}, {}},
    };
    for (const auto& [name, file, expected] : cases) {
        SCOPED_TRACE(name);
        EXPECT_EQ(describe(programsOf(file)), describe(expected));
    }
}

// The keys a tune may play on an instrument: those played on its channel, in whichever track, count for every
// instrument the channel selects; a note-on at velocity 0 is a note-off.
TEST(TunePrograms, keysOfAChannelCountForEveryInstrumentItSelects) {
    // The programs are in one track and the notes in the other. Key 62 sounds at beat 1 and
    // program 6 comes only at beat 4, yet the key counts for it: time does not matter. Key 70 has
    // velocity 0 and must not appear.
    const Bytes tune =
        midiFileBytes({{program(0, 0, 5), program(4 * testing::ticksPerBeat, 0, 6)},
                       {noteOn(0, 0, 60, 100), noteOn(testing::ticksPerBeat, 0, 62, 100),
                        MidiEvent{2 * testing::ticksPerBeat, 1, {0x90, 70, 0}}, noteOn(0, 9, 36, 100)}},
                      testing::ticksPerBeat, 8 * testing::ticksPerBeat);
    std::string found;
    for (const auto& [instrument, keys] : instrumentsOf(tune)) {
        found += " " + std::to_string(instrument.bank) + "/" + std::to_string(instrument.program) + ":";
        // Goes through all 128 MIDI keys in rising order, so a stray key on any instrument changes
        // the text.
        for (int key = 0; key < 128; ++key)
            if (keys.test(static_cast<std::size_t>(key))) found += " " + std::to_string(key);
    }
    // The second track's notes come before any program of its own: they play the piano too.
    EXPECT_EQ(found, " 0/0: 60 62 0/5: 60 62 0/6: 60 62 128/0: 36");
}

} // namespace
} // namespace pantrino
