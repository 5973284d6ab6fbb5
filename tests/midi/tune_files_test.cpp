#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "midi_test_support.h"
#include "tune_files.h"

namespace pantrino {
namespace {

using namespace testing;

class Tunes : public InTuneFolder {
  protected:
    TuneFiles files() { return TuneFiles({folder / "installed"}, told.tell); }
    ToldLines told;
};

std::vector<std::uint8_t> cutShort(std::vector<std::uint8_t> bytes) {
    bytes.resize(bytes.size() - 4);
    return bytes;
}

TEST_F(Tunes, theCurrentFolderComesFirst) {
    writeFile("chord.mid", chordTune());
    writeFile(folder / "installed" / "chord.mid", lateTune());
    auto tune = files().find("chord.mid");
    ASSERT_TRUE(tune);
    EXPECT_EQ(*tune, chordTune());
    EXPECT_TRUE(told.taken().empty());
}

TEST_F(Tunes, aTuneIsReadOnceAndKept) {
    writeFile(folder / "installed" / "chord.mid", chordTune());
    auto tunes = files();
    auto first = tunes.find("chord.mid");
    fs::remove(folder / "installed" / "chord.mid");
    EXPECT_EQ(tunes.find("chord.mid"), first);
}

TEST_F(Tunes, anAbsoluteNameIsTakenAsItIs) {
    writeFile(folder / "elsewhere.mid", chordTune());
    EXPECT_TRUE(files().find((folder / "elsewhere.mid").string()));
}

// A file here that cannot be the tune is passed over for the installed copy, and one line says so.
TEST_F(Tunes, aBrokenTuneHereFallsBackToTheInstalledOne) {
    struct Broken {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* why;
    };
    const Broken cases[] = {
        {"garbage",
         {'n', 'o', 't', ' ', 'm', 'i', 'd', 'i', '\n', 0, 0, 0, 0, 0, 0},
         "not a Standard MIDI File"},
        {"empty", {}, "not a Standard MIDI File"},
        {"header cut short", {'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0}, "not a Standard MIDI File"},
        {"track cut short", cutShort(chordTune()), "cut short"},
        {"format 2",
         [] {
             auto b = chordTune();
             b[9] = 2;
             return b;
         }(),
         "a MIDI file of a kind FluidSynth does not play"},
    };
    writeFile(folder / "installed" / "chord.mid", chordTune());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        writeFile("chord.mid", c.bytes);
        ToldLines caseTold;
        auto tune = TuneFiles({folder / "installed"}, caseTold.tell).find("chord.mid");
        ASSERT_TRUE(tune);
        EXPECT_EQ(*tune, chordTune());
        const auto lines = caseTold.taken();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], "pantrino: music: passed over " + (folder / "here" / "chord.mid").string() +
                                " (" + c.why + "); playing " + (folder / "installed" / "chord.mid").string());
    }
}

// A huge file named like a tune is refused by its size alone: it is never read (a sparse file of 2 GiB
// would take seconds and all that memory).
TEST_F(Tunes, aHugeFileIsRefusedUnread) {
    {
        std::ofstream huge("01NATSUNOKOMACHI.mid", std::ios::binary);
        huge.write("MThd", 4);
    }
    fs::resize_file("01NATSUNOKOMACHI.mid", std::uintmax_t{2} << 30);
    writeFile(folder / "installed" / "01NATSUNOKOMACHI.mid", chordTune());
    EXPECT_TRUE(files().find("01NATSUNOKOMACHI.mid"));
    const auto lines = told.taken();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("01NATSUNOKOMACHI.mid (larger than 16 MiB)"), std::string::npos) << lines[0];
}

TEST_F(Tunes, noPlayableTuneIsToldOnceWithWhereItLooked) {
    writeFile("broken.mid", {});
    auto tunes = files();
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(tunes.find("nowhere.mid"));
        EXPECT_FALSE(tunes.find("broken.mid"));
    }
    const auto here = (folder / "here").string(), installed = (folder / "installed").string();
    EXPECT_EQ(told.taken(),
              (std::vector<std::string>{"pantrino: music: cannot find nowhere.mid (looked in " + here + ", " +
                                            installed + ")",
                                        "pantrino: music: no playable broken.mid: passed over " + here +
                                            "/broken.mid (not a Standard MIDI File)"}));
}

} // namespace
} // namespace pantrino
