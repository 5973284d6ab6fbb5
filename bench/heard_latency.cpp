// How long what the player does takes to be heard: the first M of a game started muted, the mute, the sound's
// return and each change of tune,
// from the call to the sink's monitor, with the real audio output into the sound server of PULSE_SERVER
// (sink "null" by default, or the first argument). The monitor is read in 10 ms fragments by parec, each
// stamped as it arrives: a figure is late by up to about one fragment. Each figure is one line, what was
// heard and its milliseconds (or "not measured"), apart by a tab: tools/benchmark reads them.

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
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
constexpr int spanFrames = 44;      // 1 ms, of which a fragment holds ten and a frame
constexpr int quietSpans = 10;
constexpr int quietRunSpans = 3;
constexpr auto longest = 5s;

// The sink's monitor, read fragment by fragment on a thread of its own from the start, each fragment stamped
// as it arrives: read only when a figure is wanted, the sound server would hold seconds of it meanwhile and
// hand them over at once, stamped all alike.
class Monitor {
  public:
    explicit Monitor(const std::string& sink) {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0) return;
        const std::string device = sink + ".monitor";
        parec_ = ::fork();
        if (parec_ == 0) {
            ::dup2(ends[1], STDOUT_FILENO);
            ::execlp("parec", "parec", "--raw", "--format=float32le", "--channels=2", "--rate=44100",
                     "--latency-msec=10", "-d", device.c_str(), static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(ends[1]);
        if (parec_ < 0) {
            ::close(ends[0]);
            return;
        }
        fd_ = ends[0];
        reader_ = std::thread([this] { read(); });
    }
    // parec is ended, and the reader with the pipe's end.
    ~Monitor() {
        if (fd_ < 0) return;
        ::kill(parec_, SIGTERM);
        reader_.join();
        ::close(fd_);
        ::waitpid(parec_, nullptr, 0);
    }
    Monitor(const Monitor&) = delete;
    Monitor& operator=(const Monitor&) = delete;
    bool open() const { return fd_ >= 0; }

    struct Fragment {
        Clock::time_point at;                              // when its last frame arrived
        double level;                                      // RMS, -1 once the monitor ended
        std::array<double, std::size_t{quietSpans}> spans; // the RMS of each of its first milliseconds
    };
    // The next fragment, waited for.
    Fragment next() {
        std::unique_lock lock(mutex_);
        arrived_.wait(lock, [this] { return !fragments_.empty() || ended_; });
        if (fragments_.empty()) return {Clock::now(), -1, {}};
        const Fragment fragment = fragments_.front();
        fragments_.pop_front();
        return fragment;
    }
    // What arrived before now is passed over.
    void skipWaiting() {
        std::lock_guard lock(mutex_);
        fragments_.clear();
    }
    // Milliseconds from `from` to the first fragment that is heard, or to the one in which the first 3 ms of
    // silence end, since a change of tune's cut may lie across two fragments; none past the longest wait,
    // which starts as this wait does.
    std::optional<double> until(bool heard, Clock::time_point from) {
        const auto waitStarted = Clock::now();
        int quietRun = 0;
        while (Clock::now() - waitStarted < longest) {
            const Fragment fragment = next();
            if (fragment.level < 0) return std::nullopt;
            const double since = std::chrono::duration<double, std::milli>(fragment.at - from).count();
            if (heard) {
                if (fragment.level > silence) return since;
                continue;
            }
            for (int span = 0; span < quietSpans; ++span) {
                quietRun = fragment.spans[static_cast<std::size_t>(span)] <= silence ? quietRun + 1 : 0;
                if (quietRun == quietRunSpans) return since;
            }
        }
        return std::nullopt;
    }

  private:
    void read() {
        std::vector<float> samples(2 * fragmentFrames);
        const std::size_t bytes = samples.size() * sizeof(float);
        while (true) {
            std::size_t got = 0;
            while (got < bytes) {
                const ssize_t n = ::read(fd_, reinterpret_cast<char*>(samples.data()) + got, bytes - got);
                if (n < 0 && errno == EINTR) continue;
                if (n <= 0) break;
                got += static_cast<std::size_t>(n);
            }
            const auto at = Clock::now();
            std::lock_guard lock(mutex_);
            if (got < bytes) {
                ended_ = true;
                arrived_.notify_all();
                return;
            }
            Fragment fragment{at, 0, {}};
            for (std::size_t i = 0; i < samples.size(); ++i) {
                const double power = double{samples[i]} * samples[i];
                fragment.level += power;
                if (const std::size_t span = i / (2 * spanFrames); span < std::size_t{quietSpans})
                    fragment.spans[span] += power / (2 * spanFrames);
            }
            fragment.level = std::sqrt(fragment.level / static_cast<double>(samples.size()));
            for (double& span : fragment.spans)
                span = std::sqrt(span);
            fragments_.push_back(fragment);
            arrived_.notify_all();
        }
    }

    pid_t parec_ = -1;
    int fd_ = -1;
    std::thread reader_;
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<Fragment> fragments_;
    bool ended_ = false;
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
        const auto asked = Clock::now();
        startTune(tune);
        // Cut: the stream's sound dropped and the synthesizer reset, the sink gives silence until the new
        // tune's first block, often for less than a fragment.
        const auto cut = monitor.until(false, asked);
        // The new tune is what sounds after the cut: without one, it is not told from the last.
        const auto started = cut ? monitor.until(true, asked) : std::nullopt;
        print(std::string("cut, the last tune silent after a change to ") + tune, cut);
        print(std::string("new, ") + tune + " heard after", started);
        std::this_thread::sleep_for(3s);
    }
    return 0;
}
