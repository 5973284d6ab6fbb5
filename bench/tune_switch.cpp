// How long the GUI thread spends in one tune switch (close, open, play) with the synthesizer warm, on the
// offline synthesizer; and around it, how long the SoundFont takes and how fast FluidSynth renders.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "fluid_command_strings.h"
#include "midi_file_builder.h"

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int switches = 50;
constexpr double playedBetween = 0.25; // seconds of music rendered between two switches
const char* const shippedTunes[] = {"01NATSUNOKOMACHI.mid", "sinden.mid", "01happyhip.mid"};

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double percentile(std::vector<double> values, double p) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(p * static_cast<double>(values.size() - 1) + 0.5)];
}

// The shipped tunes when there are any, else a tune of our own: a busy piano on every beat for a minute.
std::vector<std::string> tunesIn(const fs::path& music, const fs::path& scratch) {
    std::vector<std::string> tunes;
    for (const char* name : shippedTunes)
        if (fs::exists(music / name)) tunes.push_back((music / name).string());
    if (!tunes.empty()) return tunes;
    pantrino::MidiFileBuilder tune;
    for (std::uint32_t beat = 0; beat < 120; ++beat)
        for (int key : {48, 55, 60, 64, 67})
            tune.note(beat * 480, 480, 0, key + static_cast<int>(beat % 5), 90);
    const auto bytes = tune.bytes(120 * 480);
    fs::create_directories(scratch);
    std::ofstream(scratch / "busy.mid", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return {(scratch / "busy.mid").string()};
}

} // namespace

int main() {
    const fs::path scratch = fs::temp_directory_path() / "pantrino-bench-tune-switch";
    const auto tunes = tunesIn(fs::path(PANTRINO_SOURCE_DIR) / "assets" / "music", scratch);

    auto made = Clock::now();
    pantrino::FluidCommandStrings layer(pantrino::FluidMusicOptions{{}, true, std::nullopt, {}});
    const double constructed = msSince(made);
    if (!layer.waitUntilReady()) {
        std::puts("no SoundFont: nothing to measure");
        return 1;
    }
    const double ready = msSince(made);

    auto startTune = [&](const std::string& file) {
        layer.send("close MIDI notify");
        layer.send("open " + file + " alias MIDI");
        layer.send("play MIDI notify");
    };
    startTune(tunes.front());
    const double warmUp = 10;
    auto rendering = Clock::now();
    layer.renderOffline(warmUp);
    const double speed = warmUp * 1000 / msSince(rendering);

    std::vector<double> times;
    for (int i = 0; i < switches; ++i) {
        layer.renderOffline(playedBetween);
        auto start = Clock::now();
        startTune(tunes[static_cast<std::size_t>(i) % tunes.size()]);
        times.push_back(msSince(start));
    }
    fs::remove_all(scratch);

    std::printf(
        "tune switch (close, open, play), synthesizer warm, offline, %d switches among %zu tune(s)%s:\n",
        switches, tunes.size(),
        tunes.size() == 1 && tunes.front().find("busy") != std::string::npos
            ? " (a generated one: no shipped tunes yet)"
            : "");
    std::printf("  median %.3f ms, 90th percentile %.3f ms, longest %.3f ms\n", percentile(times, 0.5),
                percentile(times, 0.9), percentile(times, 1.0));
    std::printf("constructor returned after %.3f ms; SoundFont ready after %.1f ms\n", constructed, ready);
    std::printf("offline rendering of the first tune: %.0f times real time\n", speed);
    return 0;
}
