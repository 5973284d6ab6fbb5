/*
 * Tests cutting a SoundFont down to what a tune's instruments and keys need, and refusing files
 * that do not hold together. A font built in memory is written to the test's folder and opened as
 * a SoundFontFile; subsetFor picks from its tables, and a SoundFontView presents the file with the
 * picked tables in place of its own. Most checks read that view in full, write it out as another
 * file and open it again, so a subset must pass the same checks on opening as any SoundFont. The
 * last test damages the built bytes in one way at a time and looks for the reason given.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "midi_test_support.h"
#include "sound_font_builder.h"
#include "toolkit/midi/sound_font_file.h"
#include "toolkit/midi/sound_font_view.h"

namespace pantrino {
namespace {

using namespace testing;
using Bytes = std::vector<std::uint8_t>;

constexpr int pan = 17; // a generator the subset passes on as it is

// A piano split at middle C over two instruments, an organ without key ranges, a kit of three drums.
TestSoundFont smallSoundFont() {
    TestSoundFont font;
    font.presets = {
        {"Piano",
         0,
         0,
         {{.generators = {{pan, 100}}}, {.keys = {{0, 59}}, .plays = 0}, {.keys = {{60, 127}}, .plays = 1}}},
        {"Organ", 0, 16, {{.plays = 2, .modulators = 1}}},
        {"Standard", 128, 0, {{.plays = 3}}},
    };
    // Each of the eight samples is played by exactly one zone, so the sample numbers left in a
    // subset tell which zones were kept.
    font.instruments = {
        {"Piano low",
         0,
         0,
         {{.generators = {{pan, 200}}, .modulators = 2},
          {.keys = {{0, 40}}, .plays = 0},
          {.keys = {{41, 59}}, .plays = 1}}},
        {"Piano high", 0, 0, {{.keys = {{60, 80}}, .plays = 2}, {.keys = {{81, 127}}, .plays = 3}}},
        {"Organ", 0, 0, {{.plays = 4}}},
        {"Drums",
         0,
         0,
         {{.keys = {{36, 36}}, .plays = 5},
          {.keys = {{38, 38}}, .plays = 6},
          {.keys = {{42, 42}}, .plays = 7}}},
    };
    return font;
}

Keys keys(std::initializer_list<int> list) {
    Keys k;
    for (int key : list)
        k.set(static_cast<std::size_t>(key));
    return k;
}

// Numbers the files it writes, font0.sf2, font1.sf2 and so on, so that a subset written out does
// not overwrite the SoundFont it was taken from.
class SoundFonts : public InTuneFolder {
  protected:
    std::unique_ptr<SoundFontFile> open(const Bytes& bytes, std::string& whyNot) {
        const fs::path file = folder / ("font" + std::to_string(files_++) + ".sf2");
        writeFile(file, bytes);
        return SoundFontFile::open(file, whyNot);
    }
    // For bytes that should open. A refusal is recorded as a failure, but null still comes back,
    // so callers assert the result before using it.
    std::unique_ptr<SoundFontFile> open(const Bytes& bytes) {
        std::string whyNot;
        auto font = open(bytes, whyNot);
        EXPECT_TRUE(font) << whyNot;
        return font;
    }
    // The subset read back as a file of its own.
    std::unique_ptr<SoundFontFile> viewed(const SoundFontFile& font, const InstrumentKeys& tune) {
        // Reading the whole view in one call must succeed. Opening the copy then puts the
        // renumbered tables through the file's own checks.
        const SoundFontView view(font, subsetFor(font.tables(), tune));
        Bytes bytes(view.size());
        EXPECT_TRUE(view.read(0, bytes.data(), bytes.size()));
        return open(bytes);
    }

  private:
    int files_ = 0;
};

// What a SoundFont's tables can sound: its presets, and the samples its instruments' zones play.
struct Soundable {
    // Bank first, then program, as in the tunes' own keys.
    std::set<std::pair<unsigned, unsigned>> presets;
    std::set<unsigned> samples;
};
Soundable soundable(const SoundFontTables& t) {
    Soundable s;
    // The strict comparison leaves out the closing record, which is no preset: it ends exactly at
    // the table's end, so `at + presetSize` equals the size there and the loop stops.
    for (std::size_t at = 0; at + sf2::presetSize < t.phdr.size(); at += sf2::presetSize)
        s.presets.insert(
            {sf2::word(t.phdr, at + sf2::presetBank), sf2::word(t.phdr, at + sf2::presetNumber)});
    // Goes by generators rather than zones: one that names a sample counts, whatever its zone's
    // key range.
    for (std::size_t at = 0; at < t.igen.size(); at += sf2::genSize)
        if (static_cast<int>(sf2::word(t.igen, at)) == sf2::sampleId)
            s.samples.insert(sf2::word(t.igen, at + 2));
    return s;
}

TEST_F(SoundFonts, aSubsetKeepsOnlyThePresetsAndZonesATunesKeysCanSound) {
    const auto font = open(smallSoundFont().bytes());
    ASSERT_TRUE(font);
    // The sample numbers expected are the full SoundFont's own, since a subset does not renumber
    // samples: drums 36 and 42 stay 5 and 7. Keys 50 and 70 fall either side of the split, in the
    // ranges 41 to 59 and 60 to 80, and so need samples 1 and 2. In the cases of a missing kit,
    // bank or program, the preset expected is the one that stands in, not the one asked for:
    // program 99 of bank 3 gives 0, 0, whose key 90 plays sample 3.
    const struct {
        const char* name;
        InstrumentKeys tune;
        std::set<std::pair<unsigned, unsigned>> presets;
        std::set<unsigned> samples;
    } cases[] = {
        {"low piano notes", {{{0, 0}, keys({30, 35})}}, {{0, 0}}, {0}},
        {"piano notes on both sides of the split", {{{0, 0}, keys({50, 70})}}, {{0, 0}}, {1, 2}},
        {"two drums of three", {{{128, 0}, keys({36, 42})}}, {{128, 0}}, {5, 7}},
        {"every instrument",
         {{{0, 0}, keys({30, 90})}, {{0, 16}, keys({1})}, {{128, 0}, keys({38})}},
         {{0, 0}, {0, 16}, {128, 0}},
         {0, 3, 4, 6}},
        {"a kit the SoundFont lacks plays its standard kit", {{{128, 25}, keys({38})}}, {{128, 0}}, {6}},
        {"a bank it lacks plays bank 0's program", {{{8, 16}, keys({60})}}, {{0, 16}}, {4}},
        {"a program it lacks plays bank 0's piano", {{{3, 99}, keys({90})}}, {{0, 0}}, {3}},
        {"a key no drum answers keeps the kit, with nothing to play",
         {{{128, 0}, keys({50})}},
         {{128, 0}},
         {}},
    };
    for (const auto& [name, tune, presets, samples] : cases) {
        SCOPED_TRACE(name);
        const auto subset = viewed(*font, tune);
        ASSERT_TRUE(subset);
        const Soundable kept = soundable(subset->tables());
        EXPECT_EQ(kept.presets, presets);
        EXPECT_EQ(kept.samples, samples);
        // The subset's own list must name the presets that are in its tables, so a tune asking for
        // kit 25 is told 128, 0. Compared as sets, as the order does not matter here.
        std::set<MidiProgram> told;
        for (const auto& [bank, program] : presets)
            told.insert({static_cast<int>(bank), static_cast<int>(program)});
        const auto listed = subsetFor(font->tables(), tune).presets;
        EXPECT_EQ(std::set<MidiProgram>(listed.begin(), listed.end()), told);
    }
    // A tune that plays nothing keeps no preset, not even the piano that stands in for missing
    // ones.
    EXPECT_TRUE(subsetFor(font->tables(), {}).presets.empty());
}

// A zone kept is the SoundFont's own: its generators (but for the instrument it plays, renumbered) and its
// modulators, and the global zones of what is kept stay.
TEST_F(SoundFonts, aSubsetsZonesAreTheSoundFontsOwn) {
    const auto font = open(smallSoundFont().bytes());
    ASSERT_TRUE(font);
    // Key 30 needs only the piano's low half and its zone from 0 to 40, so the high instrument and
    // the zone from 41 to 59 must go. The counts below include each table's closing record.
    const auto subset = viewed(*font, {{{0, 0}, keys({30})}, {{0, 16}, keys({60})}});
    ASSERT_TRUE(subset);
    const SoundFontTables& t = subset->tables();
    // Piano: global zone (pan), low zone; organ: one zone with its modulator.
    EXPECT_EQ(t.phdr.size() / sf2::presetSize, 3u);
    EXPECT_EQ(t.pbag.size() / sf2::bagSize, 4u);
    // The organ's modulator and the closing record; the piano's zones have none at this level.
    EXPECT_EQ(t.pmod.size() / sf2::modSize, 2u);
    // Piano low: global zone (pan, two modulators), the zone from 0 to 40; organ: its zone.
    EXPECT_EQ(t.inst.size() / sf2::instSize, 3u);
    EXPECT_EQ(t.ibag.size() / sf2::bagSize, 4u);
    // Two modulators from the piano's global zone, none from the organ, and the closing record.
    EXPECT_EQ(t.imod.size() / sf2::modSize, 3u);
    // A generator table as pairs of operator and amount, without its closing record.
    const auto gens = [](const Bytes& table) {
        std::vector<std::pair<unsigned, unsigned>> list;
        for (std::size_t at = 0; at + sf2::genSize < table.size(); at += sf2::genSize)
            list.emplace_back(sf2::word(table, at), sf2::word(table, at + 2));
        return list;
    };
    using Gens = std::vector<std::pair<unsigned, unsigned>>;
    // A key range holds the low key in its low byte and the high key in its high byte, so 0 to 59
    // is 59 << 8. The organ's instrument was number 2 and becomes 1, because the piano's high
    // instrument before it is gone.
    EXPECT_EQ(gens(t.pgen),
              (Gens{{pan, 100}, {sf2::keyRange, 59u << 8}, {sf2::instrument, 0}, {sf2::instrument, 1}}));
    // The organ's sample stays number 4, although only two samples are still played.
    EXPECT_EQ(gens(t.igen),
              (Gens{{pan, 200}, {sf2::keyRange, 40u << 8}, {sf2::sampleId, 0}, {sf2::sampleId, 4}}));
    // The amount is the third 16-bit field of a 10-byte record, so it lies at byte 4 of the first
    // record and at byte 14 of the second.
    EXPECT_EQ(sf2::word(t.imod, 4), 1u); // the modulators' amounts, in order
    EXPECT_EQ(sf2::word(t.imod, 14), 2u);
}

// The view is the file but for its tables: its own header, information and samples, at the same place
// whatever the subset, so that FluidSynth finds a sample where it left it; only the size in the header is
// the view's.
TEST_F(SoundFonts, aViewReadsTheFilesOwnInformationAndSamples) {
    const Bytes bytes = smallSoundFont().bytes();
    const auto font = open(bytes);
    ASSERT_TRUE(font);
    // Two tunes with no preset in common, so their tables differ while what lies before the tables
    // must not.
    for (const InstrumentKeys& tune :
         {InstrumentKeys{{{0, 0}, keys({30})}}, {{{128, 0}, keys({36, 38, 42})}}}) {
        const SoundFontView view(*font, subsetFor(font->tables(), tune));
        Bytes mine(view.size());
        ASSERT_TRUE(view.read(0, mine.data(), mine.size()));
        // Little-endian. The top byte is widened before its shift, as a value of 128 or more would
        // otherwise reach an int's sign bit.
        const std::uint32_t riffSize = mine[4] | mine[5] << 8 | mine[6] << 16 | std::uint32_t{mine[7]} << 24;
        // A RIFF size leaves out the 8 bytes of the chunk's own id and size.
        EXPECT_EQ(riffSize, view.size() - 8);
        const auto ownAt = static_cast<long>(font->tablesAt());
        EXPECT_TRUE(std::equal(mine.begin(), mine.begin() + 4, bytes.begin()));
        // Bytes 4 to 7 hold the size just checked, so the comparison resumes at 8 and runs up to
        // the tables.
        EXPECT_TRUE(std::equal(mine.begin() + 8, mine.begin() + ownAt, bytes.begin() + 8));
        const auto reread = open(mine);
        ASSERT_TRUE(reread);
        EXPECT_EQ(reread->tablesAt(), font->tablesAt());
        // Read in pieces across the parts' edges, as FluidSynth reads it.
        for (const std::uint64_t at : {std::uint64_t{2}, font->tablesAt() - 3}) {
            // Ten bytes from 2 on take in the file's id, the view's own size and the file's bytes
            // after it. From three bytes before the tables, the piece holds 3 bytes of the file
            // and 7 of the subset's tables.
            Bytes piece(10);
            ASSERT_TRUE(view.read(at, piece.data(), piece.size()));
            EXPECT_TRUE(std::equal(piece.begin(), piece.end(), mine.begin() + static_cast<long>(at)));
        }
    }
    // Even an empty tune gives a view that can be read to its last byte. A read that starts at the
    // end or runs past it fails, also when its first byte is there.
    const SoundFontView view(*font, subsetFor(font->tables(), {}));
    std::uint8_t byte;
    EXPECT_TRUE(view.read(view.size() - 1, &byte, 1));
    EXPECT_FALSE(view.read(view.size(), &byte, 1));
    EXPECT_FALSE(view.read(view.size() - 1, &byte, 2));
}

// A file found where a SoundFont should be is refused, with why, unless its tables hold together: the
// subset reads them without checking again.
TEST_F(SoundFonts, onlyAWholeSoundFontIsOpened) {
    const Bytes good = smallSoundFont().bytes();
    // Overwrites bytes of the good file without changing its length. The offset counts from the
    // first letter of the chunk's id: 0 replaces the id itself, 4 the size and 8 the first byte of
    // the data.
    const auto patched = [&good](const char* id, std::size_t offset, std::vector<std::uint8_t> with) {
        Bytes bytes = good;
        const std::string text(bytes.begin(), bytes.end());
        const std::size_t at = text.find(id);
        EXPECT_NE(at, std::string::npos) << id;
        std::copy(with.begin(), with.end(), bytes.begin() + static_cast<long>(at + offset));
        return bytes;
    };
    // The font has instruments 0 to 3 and samples 0 to 7, so 4 and 8 are the first numbers past
    // the end.
    TestSoundFont pointsPastItsInstruments = smallSoundFont();
    pointsPastItsInstruments.presets[1].zones[0].plays = 4;
    TestSoundFont pointsPastItsSamples = smallSoundFont();
    pointsPastItsSamples.instruments[2].zones[0].plays = 8;
    TestSoundFont noPresets = smallSoundFont();
    noPresets.presets.clear();
    TestSoundFont tooManyPresets = smallSoundFont();
    // 129 banks of 128 programs make 16512 presets, so this is one more than the limit. They are
    // copies of the organ, as only their number matters.
    tooManyPresets.presets.resize(129 * 128 + 1, smallSoundFont().presets[1]);
    // `why` is a part of the message expected, enough to show which check refused the file. The
    // sizes written over are little-endian: the sample table holds nine records of 46 bytes, 414
    // in all, and 0x9C, 0x01 makes that 412, which cuts the last one short. The zone patched is
    // the third, whose first generator becomes 255, beyond where the next zone's begin.
    const struct {
        const char* name;
        Bytes bytes;
        const char* why;
    } cases[] = {
        {"empty", {}, "not a SoundFont 2 file"},
        {"a wave file", patched("sfbk", 0, {'W', 'A', 'V', 'E'}), "not a SoundFont 2 file"},
        {"cut before its tables", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2)),
         "lacks its information, samples or tables"},
        {"its tables out of order", patched("pbag", 0, {'p', 'm', 'o', 'd'}), "lacks its information"},
        {"a table chunk longer than its list", patched("shdr", 4, {0xFF, 0xFF, 0, 0}),
         "lacks its information"},
        {"a record cut short", patched("shdr", 4, {0x9C, 0x01, 0, 0}), "not a whole number of records"},
        {"no presets", noPresets.bytes(), "not a whole number of records, ending one"},
        {"a preset's zones before the last one's", patched("pbag", 8 + 2 * 4, {0xFF, 0}),
         "point outside each other"},
        {"a zone playing an instrument it lacks", pointsPastItsInstruments.bytes(), "it does not have"},
        {"a zone playing a sample it lacks", pointsPastItsSamples.bytes(), "it does not have"},
        {"more presets than a tune can select", tooManyPresets.bytes(), "more than 16512 presets"},
        {"more chunks than a SoundFont holds",
         [&good] {
             // Keeps the 12 bytes of RIFF header and adds 65 empty chunks, one over the limit.
             Bytes bytes(good.begin(), good.begin() + 12);
             for (int i = 0; i < 65; ++i)
                 bytes.insert(bytes.end(), {'J', 'U', 'N', 'K', 0, 0, 0, 0});
             // The header's size is set to match, 12 + 65 * 8 - 8 = 524, so that the number of
             // chunks is what the file is refused for.
             const auto rest = static_cast<std::uint32_t>(bytes.size() - 8);
             for (int i = 0; i < 4; ++i)
                 bytes[4 + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(rest >> (8 * i));
             return bytes;
         }(),
         "more than 64 chunks"},
        // The view keeps what comes before the tables, so the samples must be there.
        {"its tables before its samples",
         [&good] {
             // The kind comes after the list's "LIST" and its size, 8 bytes into the chunk, so
             // stepping back 8 finds where the whole list starts.
             const std::string text(good.begin(), good.end());
             const auto samples = static_cast<long>(text.find("sdta") - 8),
                        tables = static_cast<long>(text.find("pdta") - 8);
             Bytes bytes(good.begin(), good.begin() + samples);
             // The two lists trade places whole. The length stays the same, so the size in the
             // header still holds.
             bytes.insert(bytes.end(), good.begin() + tables, good.end());
             bytes.insert(bytes.end(), good.begin() + samples, good.begin() + tables);
             return bytes;
         }(),
         "lacks its information, samples or tables"},
    };
    for (const auto& [name, bytes, why] : cases) {
        SCOPED_TRACE(name);
        std::string whyNot;
        EXPECT_FALSE(open(bytes, whyNot));
        EXPECT_NE(whyNot.find(why), std::string::npos) << whyNot;
    }
    // A file that is not there gives the system's own reason.
    std::string whyNot;
    EXPECT_FALSE(SoundFontFile::open(folder / "nowhere.sf2", whyNot));
    EXPECT_NE(whyNot.find("No such file"), std::string::npos) << whyNot;
    // A sparse gigabyte of nothing after a SoundFont's header reads as endless empty chunks.
    {
        const fs::path sparse = folder / "sparse.sf2";
        // The size in the header is 0x3FFFFFF8, the gigabyte less 8 bytes, so it agrees with the
        // file's length. Zeros read as chunks of size 0, 8 bytes apiece, over a hundred million of
        // them; the limit on chunks ends the walk early.
        writeFile(sparse, {'R', 'I', 'F', 'F', 0xF8, 0xFF, 0xFF, 0x3F, 's', 'f', 'b', 'k'});
        fs::resize_file(sparse, std::uintmax_t{1} << 30);
        EXPECT_FALSE(SoundFontFile::open(sparse, whyNot));
        EXPECT_NE(whyNot.find("more than 64 chunks"), std::string::npos) << whyNot;
    }
    for (const char* debian :
         {"/usr/share/sounds/sf2/TimGM6mb.sf2", "/usr/share/sounds/sf2/FluidR3_GM.sf2"}) {
        SCOPED_TRACE(debian);
        // Real SoundFonts must pass the same checks, but a machine without them still passes the
        // test.
        if (fs::exists(debian)) {
            EXPECT_TRUE(SoundFontFile::open(debian, whyNot)) << whyNot;
        }
    }
}

} // namespace
} // namespace pantrino
