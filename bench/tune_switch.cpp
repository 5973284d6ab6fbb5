// How long the GUI thread spends in one tune switch (close, open, play) with the synthesizer warm, on the
// offline synthesizer; and around it, how long the SoundFont takes and how fast FluidSynth renders.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "toolkit/midi/command_strings.h"
#include "toolkit/midi/fluid_engine.h"

using Clock = std::chrono::steady_clock;

namespace {

constexpr int switches = 50;
constexpr double playedBetween = 0.25; // seconds of music rendered between two switches
const char* const shippedTunes[] = {"01NATSUNOKOMACHI.mid", "sinden.mid", "01happyhip.mid"};

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Picks the nearest rank without interpolating: of 50 values, 0.9 gives 0.9 * 49 + 0.5 = 44.6, so
// index 44, and 1.0 gives index 49, the largest. values must not be empty, or size() - 1 wraps.
double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5)];
}

} // namespace

int main() {
    pantrino::ToldOnce tell(
        [](std::string_view line) { std::fprintf(stderr, "%.*s\n", int(line.size()), line.data()); });
    // The clock starts before the engine is made, so both start-up figures include its
    // construction.
    auto made = Clock::now();
    pantrino::FluidEngine engine({.tuneFolders = {PANTRINO_SOURCE_DIR "/assets/music"}, .offline = true},
                                 tell);
    pantrino::MidiDevice device(engine);
    auto startTune = [&](const std::string& file) {
        device.send("close MIDI notify");
        device.send("open " + file + " alias MIDI");
        device.send("play MIDI notify");
    };
    startTune(shippedTunes[0]);
    const double constructed = msSince(made);
    // An empty recording means no sound could be made, so the program stops before timing
    // anything. This short render also falls within the ready figure.
    if (engine.render(0.01).empty()) {
        std::puts("no SoundFont or no tunes: nothing to measure");
        return 1;
    }
    const double ready = msSince(made);

    const double warmUp = 10;
    auto rendering = Clock::now();
    engine.render(warmUp);
    // Seconds of music over seconds spent: 10 s rendered in 50 ms gives 10 * 1000 / 50 = 200 times
    // real time.
    const double speed = warmUp * 1000 / msSince(rendering);

    std::vector<double> times;
    for (int i = 0; i < switches; ++i) {
        // Rendered before the clock starts, so each switch interrupts a tune under way without its
        // rendering being counted.
        engine.render(playedBetween);
        auto start = Clock::now();
        // The first switch reopens the tune already playing; after that each one changes to the
        // next of the three.
        startTune(shippedTunes[i % 3]);
        times.push_back(msSince(start));
    }

    std::printf(
        "tune switch (close, open, play), synthesizer warm, offline, %d switches among the 3 tunes:\n",
        switches);
    std::printf("  median %.3f ms, 90th percentile %.3f ms, longest %.3f ms\n", percentile(times, 0.5),
                percentile(times, 0.9), percentile(times, 1.0));
    std::printf("first tune asked after %.3f ms; SoundFont ready after %.1f ms\n", constructed, ready);
    std::printf("offline rendering of the first tune: %.0f times real time\n", speed);
    return 0;
}
