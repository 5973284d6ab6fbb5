#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "midi_test_support.h"
#include "toolkit/midi/tune_files.h"

namespace pantrino {
namespace {

using namespace testing;

// A file here that cannot be the tune, and why it is passed over.
struct Broken {
    const char* name;
    std::vector<std::uint8_t> bytes;
    const char* why;
};

class Tunes : public InTuneFolder {
  protected:
    TuneFiles files() { return TuneFiles({folder / "installed"}, told.tell); }

    // Each broken file here is passed over for the installed copy, told in one line that says why.
    template <std::size_t n> void expectPassedOverForTheInstalledOne(const Broken (&cases)[n]) {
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
                                    " (" + c.why + "); playing " +
                                    (folder / "installed" / "chord.mid").string());
        }
    }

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
    expectPassedOverForTheInstalledOne(cases);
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

// Events of one track as written, after a header for that many tracks and a division of 480.
std::vector<std::uint8_t> withHeader(std::uint16_t tracks, const std::vector<std::uint8_t>& chunks) {
    std::vector<std::uint8_t> bytes{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 1};
    bytes.insert(bytes.end(),
                 {static_cast<std::uint8_t>(tracks >> 8), static_cast<std::uint8_t>(tracks), 0x01, 0xE0});
    bytes.insert(bytes.end(), chunks.begin(), chunks.end());
    return bytes;
}
std::vector<std::uint8_t> trackOf(const std::vector<std::uint8_t>& events) {
    std::vector<std::uint8_t> chunk{'M', 'T', 'r', 'k'};
    for (int shift = 24; shift >= 0; shift -= 8)
        chunk.push_back(static_cast<std::uint8_t>(events.size() >> shift));
    chunk.insert(chunk.end(), events.begin(), events.end());
    return chunk;
}
// Note-ons at delta 0 on the piano, in running status, and the track's end.
std::vector<std::uint8_t> noteOnsAtOnce(std::size_t count) {
    std::vector<std::uint8_t> events{0x00, 0x90, 60, 100};
    events.reserve(4 * count + 4);
    for (std::size_t i = 1; i < count; ++i)
        events.insert(events.end(), {0x00, 60, 100});
    events.insert(events.end(), {0x00, 0xFF, 0x2F, 0x00});
    return events;
}
// The same, a beat apart at a tempo that makes a beat last a microsecond.
std::vector<std::uint8_t> noteOnsAtATinyTempo(std::size_t count) {
    std::vector<std::uint8_t> events{0x00, 0xFF, 0x51, 3, 0, 0, 1, 0x00, 0x90, 60, 100};
    for (std::size_t i = 1; i < count; ++i)
        events.insert(events.end(), {0x83, 0x60, 60, 100});
    events.insert(events.end(), {0x00, 0xFF, 0x2F, 0x00});
    return events;
}

// A tune that asks more of FluidSynth's player than it may, or that the player would refuse, is refused
// with one line and the installed copy is played. The two largest are 16 MiB each: four million note-ons at
// once, and 65535 tracks said to lie in two million empty chunks.
TEST_F(Tunes, aTuneAskingTooMuchOrUnplayableFallsBackToTheInstalledOne) {
    const std::vector<std::uint8_t> emptyChunks = [] {
        std::vector<std::uint8_t> chunks;
        chunks.reserve(16 << 20);
        for (int i = 0; i < 2'000'000; ++i)
            chunks.insert(chunks.end(), {'M', 'T', 'r', 'k', 0, 0, 0, 0});
        return chunks;
    }();
    const std::vector<std::uint8_t> otherChunks = [] {
        std::vector<std::uint8_t> chunks;
        for (int i = 0; i < 300; ++i)
            chunks.insert(chunks.end(), {'J', 'U', 'N', 'K', 0, 0, 0, 0});
        return chunks;
    }();
    const Broken cases[] = {
        {"four million note-ons at once", withHeader(1, trackOf(noteOnsAtOnce(4'000'000))),
         "more than 65536 events"},
        {"65535 tracks of empty chunks", withHeader(65535, emptyChunks), "more than 128 tracks"},
        {"a track after 300 other chunks",
         withHeader(1,
                    [&] {
                        auto chunks = otherChunks;
                        const auto track = trackOf(noteOnsAtOnce(1));
                        chunks.insert(chunks.end(), track.begin(), track.end());
                        return chunks;
                    }()),
         "more than 256 chunks"},
        {"more note-ons at once than a chunk of sound plays", withHeader(1, trackOf(noteOnsAtOnce(1025))),
         "more than 1024 events at once"},
        {"as many, a microsecond apart", withHeader(1, trackOf(noteOnsAtATinyTempo(1025))),
         "more than 1024 events at once"},
        {"a tempo of two bytes",
         withHeader(1, trackOf({0x00, 0xFF, 0x51, 2, 7, 0xA1, 0x00, 0xFF, 0x2F, 0x00})),
         "an event FluidSynth cannot read"},
        {"an escaped system message", withHeader(1, trackOf({0x00, 0xF7, 1, 0xF8, 0x00, 0xFF, 0x2F, 0x00})),
         "an event FluidSynth cannot read"},
        {"a data byte with no status", withHeader(1, trackOf({0x00, 60, 100, 0x00, 0xFF, 0x2F, 0x00})),
         "an event FluidSynth cannot read"},
        // Read event by event, as the player reads it: the fault comes before the end of the file.
        {"a data byte with no status, in a track said to be longer than the file",
         withHeader(1, {'M', 'T', 'r', 'k', 0, 0, 0, 100, 0x00, 60, 100}), "an event FluidSynth cannot read"},
        {"a header longer than six bytes",
         [] {
             auto b = chordTune();
             b[7] = 7;
             b.insert(b.begin() + 14, 0);
             return b;
         }(),
         "a MIDI file of a kind FluidSynth does not play"},
    };
    expectPassedOverForTheInstalledOne(cases);
    // As many as a chunk of sound may play are played: 1024 events with the track's end (and its tempo).
    for (const auto& bytes :
         {withHeader(1, trackOf(noteOnsAtOnce(1023))), withHeader(1, trackOf(noteOnsAtATinyTempo(1022)))}) {
        writeFile("chord.mid", bytes);
        auto tune = files().find("chord.mid");
        ASSERT_TRUE(tune);
        EXPECT_EQ(*tune, bytes);
    }
}

// A file refused is not read again while it stays as it was: the same size and time of change. Another
// file put in its place, or the same one changed, is read.
TEST_F(Tunes, aRefusedFileIsNotReadAgainUntilItChanges) {
    auto garbage = chordTune();
    garbage[0] = 'X';
    writeFile("chord.mid", garbage);
    struct stat refused {};
    ASSERT_EQ(stat("chord.mid", &refused), 0);
    auto tunes = files();
    EXPECT_FALSE(tunes.find("chord.mid"));

    // Mended in place, its time of change put back: still the file refused.
    {
        const int fd = open("chord.mid", O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(pwrite(fd, "M", 1, 0), 1);
        const timespec times[] = {refused.st_atim, refused.st_mtim};
        ASSERT_EQ(futimens(fd, times), 0);
        close(fd);
    }
    EXPECT_FALSE(tunes.find("chord.mid"));
    // Changed: read again, and played.
    const timespec later[] = {{0, UTIME_NOW}, {refused.st_mtim.tv_sec + 1, refused.st_mtim.tv_nsec}};
    ASSERT_EQ(utimensat(AT_FDCWD, "chord.mid", later, 0), 0);
    auto tune = tunes.find("chord.mid");
    ASSERT_TRUE(tune);
    EXPECT_EQ(*tune, chordTune());
    EXPECT_EQ(told.taken().size(), 1u);
}

// A tune's name turned into a named pipe and back between two looks, as fast as it goes: the pipe is never
// opened to wait for a writer, it is refused as not a regular file. Whoever would wait on it is let go by a
// writer, so the test ends either way.
TEST_F(Tunes, aPipeSwappedInForATuneIsNeverWaitedOn) {
    writeFile("real.mid", chordTune());
    ASSERT_EQ(mkfifo("pipe.mid", 0600), 0);
    ASSERT_EQ(symlink("real.mid", "chord.mid"), 0);
    std::atomic<bool> done = false;
    std::thread swapper([&done] {
        for (int i = 0; !done; ++i) {
            const char* flip = i % 2 ? "flip-a" : "flip-b";
            symlink(i % 2 ? "real.mid" : "pipe.mid", flip);
            rename(flip, "chord.mid");
        }
    });
    // Lets go, once a second, whoever waits to read the pipe, and counts them.
    std::mutex mutex;
    std::condition_variable finished;
    int waitedOn = 0;
    std::thread rescuer([&] {
        std::unique_lock lock(mutex);
        while (!finished.wait_for(lock, std::chrono::seconds(1), [&done] { return done.load(); })) {
            const int writer = open((folder / "here" / "pipe.mid").c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                ++waitedOn;
                close(writer);
            }
        }
    });
    int found = 0, refused = 0;
    for (int i = 0; i < 300; ++i) {
        ToldLines lookTold;
        if (TuneFiles({}, lookTold.tell).find("chord.mid")) {
            ++found;
            continue;
        }
        ++refused;
        const auto lines = lookTold.taken();
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("chord.mid (not a regular file)"), std::string::npos) << lines[0];
    }
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_all();
    swapper.join();
    rescuer.join();
    EXPECT_EQ(waitedOn, 0);
    EXPECT_EQ(found + refused, 300);
}

} // namespace
} // namespace pantrino
