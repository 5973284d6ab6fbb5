#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include "assets/music/midi_writer.h"
#include "toolkit/midi/told_once.h"

namespace pantrino::testing {

namespace fs = std::filesystem;

constexpr int ticksPerBeat = 480; // half a second at the default tempo
constexpr int organ = 16, piano = 0;

inline void writeFile(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A piano chord of one second, then a quarter of rest.
inline std::vector<std::uint8_t> chordTune() {
    MidiTrack track{program(0, 0, piano)};
    for (int key : {60, 64, 67}) {
        track.push_back(noteOn(0, 0, key, 100));
        track.push_back(noteOff(2 * ticksPerBeat, 0, key));
    }
    return midiFileBytes({track}, ticksPerBeat, 3 * ticksPerBeat);
}

// An organ note held for twenty seconds with the sustain pedal down.
inline std::vector<std::uint8_t> heldTune() {
    return midiFileBytes({{program(0, 0, organ), control(0, 0, 64, 127), noteOn(0, 0, 60, 100),
                           noteOff(40 * ticksPerBeat, 0, 60)}},
                         ticksPerBeat, 40 * ticksPerBeat);
}

// A short organ note from 0.5 s to 0.7 s, after a rest.
inline std::vector<std::uint8_t> lateTune() {
    return midiFileBytes(
        {{program(0, 0, organ), noteOn(ticksPerBeat, 0, 67, 100), noteOff(ticksPerBeat * 7 / 5, 0, 67)}},
        ticksPerBeat, 6 * ticksPerBeat);
}

// The lines told on standard error, kept.
struct ToldLines {
    std::mutex mutex;
    std::vector<std::string> lines;
    ToldOnce tell{[this](std::string_view line) {
        std::lock_guard lock(mutex);
        lines.emplace_back(line);
    }};
    std::vector<std::string> taken() {
        std::lock_guard lock(mutex);
        return lines;
    }
};

// A folder of its own for each test, made the current folder while the test runs: tunes are looked for
// there first.
class InTuneFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        for (char& c : test)
            if (c == '/') c = '-';
        folder = fs::temp_directory_path() / ("pantrino-midi-" + std::to_string(::getpid()) + "-" + test);
        fs::create_directories(folder / "here");
        fs::create_directories(folder / "installed");
        previous_ = fs::current_path();
        fs::current_path(folder / "here");
    }
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(folder);
    }

    fs::path folder;

  private:
    fs::path previous_;
};

} // namespace pantrino::testing
