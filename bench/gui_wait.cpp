// How long the GUI thread waits on the engine while a tune of system messages plays into the sound server of
// PULSE_SERVER: a legal tune of 262,000 GM System On messages, a thousand every 25 ms, and the heaviest
// burst of them the tunes' check lets through. Each round changes the tune (close, open, play) while it
// plays, and again just after a mute of 3.5 s ends, when the tune catches up with the clock; the longest
// change is the longest wait.

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "assets/music/midi_writer.h"
#include "toolkit/midi/command_strings.h"
#include "toolkit/midi/fluid_engine.h"

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

constexpr int ticksPerBeat = 480; // 25 ms is 24 ticks at the default tempo

// `groups` groups of `each` GM System On messages, one group every 25 ms, under a held piano note.
std::vector<std::uint8_t> systemMessages(int groups, int each) {
    pantrino::MidiTrack track{pantrino::program(0, 0, 0), pantrino::noteOn(0, 0, 60, 100)};
    for (int group = 0; group < groups; ++group)
        for (int i = 0; i < each; ++i)
            track.push_back({24L * group, 0, {0xF0, 5, 0x7E, 0x7F, 0x09, 0x01, 0xF7}});
    track.push_back(pantrino::noteOff(24L * groups, 0, 60));
    return pantrino::midiFileBytes({track}, ticksPerBeat, 24L * groups);
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char* argv[]) {
    const int rounds = argc > 1 ? std::atoi(argv[1]) : 3;
    const int heaviest = argc > 2 ? std::atoi(argv[2]) : 1000; // messages a group in the second tune
    const auto folder =
        std::filesystem::temp_directory_path() / ("pantrino-gui-wait-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::filesystem::current_path(folder);
    const struct {
        const char* file;
        std::vector<std::uint8_t> bytes;
    } tunes[] = {{"flood.mid", systemMessages(262, 1000)}, {"burst.mid", systemMessages(262, heaviest)}};
    for (const auto& [file, bytes] : tunes)
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    pantrino::ToldOnce tell(
        [](std::string_view line) { std::fprintf(stderr, "%.*s\n", int(line.size()), line.data()); });
    pantrino::FluidEngine engine({.soundFonts = {"/usr/share/sounds/sf2/TimGM6mb.sf2"}}, tell);
    pantrino::MidiDevice device(engine);
    for (const auto& [file, bytes] : tunes) {
        const auto change = [&] {
            const auto start = Clock::now();
            device.send("close MIDI notify");
            device.send("open " + std::string(file) + " alias MIDI");
            device.send("play MIDI notify");
            return msSince(start);
        };
        change();
        std::this_thread::sleep_for(2s); // the SoundFont loads and the sound starts
        double longest = 0, afterMute = 0;
        for (int round = 0; round < rounds; ++round) {
            for (int i = 0; i < 10; ++i) {
                longest = std::max(longest, change());
                std::this_thread::sleep_for(200ms);
            }
            engine.setMuted(true);
            std::this_thread::sleep_for(3500ms);
            engine.setMuted(false);
            std::this_thread::sleep_for(20ms); // the output catches up meanwhile
            afterMute = std::max(afterMute, change());
            std::this_thread::sleep_for(1s);
        }
        std::printf("%-10s %d rounds: longest change while playing %.1f ms, just after a mute %.1f ms\n",
                    file, rounds, longest, afterMute);
    }
    std::filesystem::current_path("/");
    std::filesystem::remove_all(folder);
    return 0;
}
