// How long what the player does takes to be heard: the first M of a game started muted, the mute, the sound's
// return and each change of tune,
// from the call to the sink's monitor, with the real audio output into the sound server of PULSE_SERVER
// (sink "null" by default, or the first argument). The monitor is read in 10 ms fragments by parec, each
// stamped as it arrives: a figure is late by up to about one fragment. Each figure is one line, what was
// heard and its milliseconds (or "not measured"), apart by a tab: tools/benchmark reads them.

#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "toolkit/midi/command_strings.h"
#include "toolkit/midi/fluid_engine.h"

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

const char* const shippedTunes[] = {"01NATSUNOKOMACHI.mid", "sinden.mid", "01happyhip.mid",
                                    "01NATSUNOKOMACHI.mid"};
constexpr double silence = 1e-4;    // a fragment's level below this is silence
constexpr int fragmentFrames = 441; // 10 ms
constexpr auto longest = 5s;

// The sink's monitor, read fragment by fragment.
class Monitor {
  public:
    explicit Monitor(const std::string& sink) {
        const std::string command = "exec parec --raw --format=float32le --channels=2 --rate=44100 "
                                    "--latency-msec=10 -d " +
                                    sink + ".monitor";
        pipe_ = ::popen(command.c_str(), "r");
    }
    ~Monitor() {
        if (pipe_) ::pclose(pipe_);
    }
    bool open() const { return pipe_ != nullptr; }
    // The next fragment's level, and when it arrived.
    double next(Clock::time_point& at) {
        std::vector<float> samples(2 * fragmentFrames);
        const std::size_t got = std::fread(samples.data(), sizeof(float), samples.size(), pipe_);
        at = Clock::now();
        double sum = 0;
        for (std::size_t i = 0; i < got; ++i)
            sum += double{samples[i]} * samples[i];
        return got ? std::sqrt(sum / static_cast<double>(got)) : -1;
    }
    // What arrived before now is passed over.
    void skipWaiting() {
        pollfd ready{::fileno(pipe_), POLLIN, 0};
        Clock::time_point at;
        while (::poll(&ready, 1, 0) > 0 && (ready.revents & POLLIN))
            next(at);
    }
    // Milliseconds from `from` to the first fragment that is heard (or silent: at most `quiet`), or none past
    // the longest wait, which starts as this wait does.
    std::optional<double> until(bool heard, Clock::time_point from, double quiet = silence) {
        const auto waitStarted = Clock::now();
        Clock::time_point at;
        while (Clock::now() - waitStarted < longest) {
            const double level = next(at);
            if (level < 0) return std::nullopt;
            if (heard ? level > silence : level <= quiet)
                return std::chrono::duration<double, std::milli>(at - from).count();
        }
        return std::nullopt;
    }

  private:
    FILE* pipe_ = nullptr;
};

void print(const std::string& what, std::optional<double> ms) {
    if (ms)
        std::printf("%s\t%.0f\n", what.c_str(), *ms);
    else
        std::printf("%s\tnot measured\n", what.c_str());
}

} // namespace

int main(int argc, char* argv[]) {
    pantrino::ToldOnce tell(
        [](std::string_view line) { std::fprintf(stderr, "%.*s\n", int(line.size()), line.data()); });
    pantrino::FluidEngine engine({.tuneFolders = {PANTRINO_SOURCE_DIR "/assets/music"}}, tell);
    pantrino::MidiDevice device(engine);
    Monitor monitor(argc > 1 ? argv[1] : "null");
    if (!monitor.open()) return 1;
    auto startTune = [&](const std::string& file) {
        device.send("close MIDI notify");
        device.send("open " + file + " alias MIDI");
        device.send("play MIDI notify");
    };
    // As a game started with the music left off: nothing opens until the first M, a few seconds on.
    engine.setMuted(true);
    startTune(shippedTunes[0]);
    std::this_thread::sleep_for(5s);
    monitor.skipWaiting();
    const auto firstM = Clock::now();
    engine.setMuted(false);
    const auto first = monitor.until(true, firstM);
    print("first, heard after the first M of a game started muted", first);
    if (!first) {
        std::puts("nothing heard: no sound server, SoundFont or tune");
        return 1;
    }
    std::this_thread::sleep_for(3s);
    for (int round = 0; round < 3; ++round) {
        monitor.skipWaiting();
        auto asked = Clock::now();
        engine.setMuted(true);
        const auto muted = monitor.until(false, asked);
        std::this_thread::sleep_for(1s);
        monitor.skipWaiting();
        asked = Clock::now();
        engine.setMuted(false);
        const auto back = monitor.until(true, asked);
        print("mute, silent after", muted);
        print("back, heard again after the second M", back);
        std::this_thread::sleep_for(2s);
    }
    for (std::size_t i = 1; i < std::size(shippedTunes); ++i) {
        const char* tune = shippedTunes[i];
        monitor.skipWaiting();
        Clock::time_point at;
        const double before = monitor.next(at);
        const auto asked = Clock::now();
        startTune(tune);
        // Cut: silent, or 40 dB down, where the new tune comes in before the last one's reverb has died away.
        const auto cut = monitor.until(false, asked, std::max(silence, before / 100));
        const auto started = monitor.until(true, asked);
        print(std::string("cut, the last tune silent after a change to ") + tune, cut);
        print(std::string("new, ") + tune + " heard after", started);
        std::this_thread::sleep_for(3s);
    }
    return 0;
}
