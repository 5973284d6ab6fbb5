#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/eventfd.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "midi_test_support.h"
#include "toolkit/midi/fluid_engine.h"
#include "toolkit/midi/pulse_output.h"

extern char** environ;

namespace pantrino {
namespace {

using namespace testing;
using namespace std::chrono_literals;

const fs::path smallSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

bool onPath(const char* program) {
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "/usr/bin:/bin";
    for (std::size_t at = 0; at <= path.size();) {
        const std::size_t end = std::min(path.find(':', at), path.size());
        if (fs::exists(fs::path(path.substr(at, end - at)) / program)) return true;
        at = end + 1;
    }
    return false;
}

// The game's music into a sound server of the test's own, as a player hears it: the GUI thread sending
// commands, the sound thread loading the SoundFont and PulseAudio's thread rendering, all at once.
class Output : public InTuneFolder {
  protected:
    void SetUp() override {
        InTuneFolder::SetUp();
        writeFile("held.mid", heldTune());
        writeFile("chord.mid", chordTune());
        socket_ = folder / "pulse-native";
        ::setenv("PULSE_SERVER", ("unix:" + socket_.string()).c_str(), 1);
        writeFile(folder / "client.conf", {'a', 'u', 't', 'o', 's', 'p', 'a', 'w', 'n', '=', 'n', 'o', '\n'});
        ::setenv("PULSE_CLIENTCONFIG", (folder / "client.conf").c_str(), 1);
    }
    void TearDown() override {
        device_.reset();
        engine_.reset();
        if (server_ > 0) {
            ::kill(server_, SIGTERM);
            ::waitpid(server_, nullptr, 0);
        }
        ::unsetenv("PULSE_SERVER");
        ::unsetenv("PULSE_CLIENTCONFIG");
        InTuneFolder::TearDown();
    }

    // PulseAudio with one null sink, "null", whose monitor the test records.
    bool startSoundServer() {
        if (!onPath("pulseaudio")) return false;
        const std::string runtime = "PULSE_RUNTIME_PATH=" + (folder / "runtime").string(),
                          state = "PULSE_STATE_PATH=" + (folder / "state").string(),
                          protocol = "--load=module-native-protocol-unix auth-anonymous=1 socket=" +
                                     socket_.string();
        std::vector<std::string> env{runtime, state, "HOME=" + folder.string()};
        for (char** e = environ; *e; ++e)
            if (!std::string_view(*e).starts_with("PULSE_")) env.emplace_back(*e);
        std::vector<char*> envp;
        for (auto& e : env)
            envp.push_back(e.data());
        envp.push_back(nullptr);
        const char* argv[] = {"pulseaudio",
                              "-n",
                              "--daemonize=no",
                              "--exit-idle-time=-1",
                              "--use-pid-file=no",
                              "--disable-shm",
                              "--log-target=stderr",
                              "--log-level=0",
                              "--load=module-null-sink sink_name=null",
                              protocol.c_str(),
                              nullptr};
        // Its own output away from the test's, and its end with the test's even when the test dies.
        server_ = ::fork();
        if (server_ == 0) {
            ::prctl(PR_SET_PDEATHSIG, SIGKILL);
            const int quiet = ::open("/dev/null", O_WRONLY);
            ::dup2(quiet, 1);
            ::dup2(quiet, 2);
            ::execvpe("pulseaudio", const_cast<char**>(argv), envp.data());
            ::_exit(127);
        }
        if (server_ < 0) return false;
        for (int i = 0; i < 400 && !fs::exists(socket_); ++i)
            std::this_thread::sleep_for(50ms);
        return fs::exists(socket_);
    }

    // A socket at the server's place that takes connections and never answers them.
    int listenWithoutAnswering() {
        const int listener = ::socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::snprintf(address.sun_path, sizeof address.sun_path, "%s", socket_.c_str());
        EXPECT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
        EXPECT_EQ(::listen(listener, 8), 0); // connections wait in the backlog, never accepted
        return listener;
    }

    // The next half second the sink plays, interleaved stereo.
    std::vector<float> recorded() {
        const std::string command =
            "parec --raw --format=float32le --channels=2 --rate=44100 -d null.monitor";
        FILE* rec = ::popen(command.c_str(), "r");
        if (!rec) return {};
        std::vector<float> sound(44100);
        sound.resize(std::fread(sound.data(), sizeof(float), sound.size(), rec));
        ::pclose(rec);
        return sound;
    }
    // Its level.
    double heard() {
        const std::vector<float> sound = recorded();
        double sum = 0;
        for (float s : sound)
            sum += double{s} * s;
        return sound.empty() ? -1 : std::sqrt(sum / static_cast<double>(sound.size()));
    }
    // Waits until the music is heard, as long as the SoundFont and the server may take.
    bool soundArrives() {
        for (int i = 0; i < 40; ++i)
            if (heard() > 0.003) return true;
        return false;
    }

    void make() {
        engine_.emplace(FluidEngineOptions{.soundFonts = {smallSoundFont}}, told.tell);
        device_.emplace(*engine_);
    }
    void startTune(const std::string& file) {
        device_->send("close MIDI notify");
        device_->send("open " + file + " alias MIDI");
        device_->send("play MIDI notify");
    }

    fs::path socket_;
    pid_t server_ = -1;
    ToldLines told;
    std::optional<FluidEngine> engine_;
    std::optional<MidiDevice> device_;
};

TEST_F(Output, playsSwitchesAndMutesIntoTheSoundServer) {
    if (!startSoundServer()) GTEST_SKIP() << "no PulseAudio to play into";
    make();
    startTune("held.mid");
    ASSERT_TRUE(soundArrives()) << (told.taken().empty() ? "" : told.taken().front());

    engine_->setMuted(true);
    std::this_thread::sleep_for(200ms); // what the server already holds
    EXPECT_EQ(heard(), 0);
    engine_->setMuted(false);
    EXPECT_TRUE(soundArrives());

    for (int i = 0; i < 20; ++i)
        startTune(i % 2 ? "held.mid" : "chord.mid");
    EXPECT_TRUE(soundArrives());
    EXPECT_TRUE(told.taken().empty());
}

// A sound server that takes the connection and never answers: the engine's end does not wait for it.
TEST_F(Output, endsAtOnceWhenTheSoundServerNeverAnswers) {
    const int listener = listenWithoutAnswering();

    make();
    startTune("chord.mid");
    std::this_thread::sleep_for(500ms); // the SoundFont is loaded and the server called
    auto ended = std::async(std::launch::async, [this] {
        device_.reset();
        engine_.reset();
    });
    EXPECT_EQ(ended.wait_for(10s), std::future_status::ready) << "still waiting for the sound server";
    ended.wait();
    ::close(listener);
}

// A stream's source from a function.
struct RenderOnly final : SoundSource {
    explicit RenderOnly(std::function<void(int, float*, float*)> f) : fill(std::move(f)) {}
    void render(int frames, float* left, float* right) override { fill(frames, left, right); }
    std::function<void(int, float*, float*)> fill;
};

// The stream is rendered in the server's own rhythm: each channel's sound arrives in its own channel.
TEST_F(Output, pulseStreamKeepsLeftAndRightApart) {
    if (!startSoundServer()) GTEST_SKIP() << "no PulseAudio to play into";
    RenderOnly levels([](int frames, float* left, float* right) {
        std::fill_n(left, frames, 0.5f);
        std::fill_n(right, frames, -0.25f);
    });
    PulseOutput output(levels, 44100);
    ASSERT_TRUE(output.playing()) << output.whyNot;
    ASSERT_TRUE(soundArrives());
    const std::vector<float> sound = recorded();
    ASSERT_EQ(sound.size(), 44100u);
    for (std::size_t i = 0; i < sound.size(); i += 2) {
        ASSERT_NEAR(sound[i], 0.5f, 1e-3) << "left, frame " << i / 2;
        ASSERT_NEAR(sound[i + 1], -0.25f, 1e-3) << "right, frame " << i / 2;
    }
}

// A steady level, muted and cut as a test says, waking the stream through an eventfd.
struct Steady final : SoundSource {
    Steady() : wake(::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC)) {}
    ~Steady() { ::close(wake); }
    void render(int frames, float* left, float* right) override {
        std::fill_n(left, frames, level.load());
        std::fill_n(right, frames, level.load());
        rendered += frames;
    }
    int wakeFd() override { return wake; }
    bool muted() override { return mute.load(); }
    std::uint64_t cuts() override { return cut.load(); }
    void tell() const {
        const std::uint64_t one = 1;
        EXPECT_EQ(::write(wake, &one, sizeof one), static_cast<ssize_t>(sizeof one));
    }
    int wake;
    std::atomic<float> level = 0.5f;
    std::atomic<bool> mute = false;
    std::atomic<std::uint64_t> cut = 0;
    std::atomic<long> rendered = 0;
};

// The server holds seconds of sound while it plays; a cut and the mute are heard at once all the same, and
// muted nothing renders.
TEST_F(Output, pulseStreamDropsWhatItHoldsOnACutAndRestsWhileMuted) {
    if (!startSoundServer()) GTEST_SKIP() << "no PulseAudio to play into";
    Steady source;
    PulseOutput output(source, 44100);
    ASSERT_TRUE(output.playing()) << output.whyNot;
    ASSERT_TRUE(soundArrives());
    EXPECT_GE(source.rendered.load(), 44100) << "a second or more is held";

    source.level = 0.25f;
    ++source.cut;
    source.tell();
    std::this_thread::sleep_for(200ms);
    const std::vector<float> afterCut = recorded();
    ASSERT_FALSE(afterCut.empty());
    EXPECT_EQ(
        std::count_if(afterCut.begin(), afterCut.end(), [](float s) { return std::abs(s - 0.25f) > 1e-3; }),
        0)
        << "the level held before the cut still played";

    source.mute = true;
    source.tell();
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(heard(), 0);
    const long before = source.rendered.load();
    std::this_thread::sleep_for(1s);
    EXPECT_EQ(source.rendered.load(), before) << "rendered while muted";

    source.mute = false;
    source.tell();
    EXPECT_TRUE(soundArrives());
}

// The server killed and started again on the same socket: a line when it goes, one when it is back, and
// the music plays on.
TEST_F(Output, musicComesBackWhenTheSoundServerDoes) {
    if (!startSoundServer()) GTEST_SKIP() << "no PulseAudio to play into";
    make();
    startTune("held.mid");
    ASSERT_TRUE(soundArrives()) << (told.taken().empty() ? "" : told.taken().front());
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        ::kill(server_, SIGTERM);
        ::waitpid(server_, nullptr, 0);
        server_ = -1;
        std::this_thread::sleep_for(1500ms); // called again at least once while it is away
        ASSERT_TRUE(startSoundServer());
        EXPECT_TRUE(soundArrives());
        const auto lines = told.taken();
        const auto count = [&](std::string_view part) {
            return std::count_if(lines.begin(), lines.end(),
                                 [&](const std::string& l) { return l.find(part) != std::string::npos; });
        };
        EXPECT_EQ(count("went away"), round);
        EXPECT_EQ(count("server is back"), round);
        EXPECT_EQ(lines.size(), 2u * static_cast<std::size_t>(round)) << ::testing::PrintToString(lines);
    }
}

// No sound server at the first tune: one line says so, the server is called again each second without a
// line each time, and the music starts once it comes, with a line.
TEST_F(Output, musicStartsWhenALateSoundServerComes) {
    if (!onPath("pulseaudio")) GTEST_SKIP() << "no PulseAudio to play into";
    make();
    startTune("held.mid");
    std::this_thread::sleep_for(3500ms); // called again three times meanwhile
    ASSERT_TRUE(startSoundServer());
    EXPECT_TRUE(soundArrives());
    const auto lines = told.taken();
    ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
    EXPECT_EQ(lines[0].find("pantrino: music: no audio output yet (pulseaudio: "), 0u) << lines[0];
    EXPECT_EQ(lines[1], "pantrino: music: the sound server answered");
}

// No server at its place, or one that never answers: the stream says why, and is given up on in time.
TEST_F(Output, pulseStreamGivesUpOnAMissingOrSilentServer) {
    RenderOnly nothing([](int, float*, float*) { ADD_FAILURE() << "rendered without a server"; });
    for (const bool listening : {false, true}) {
        SCOPED_TRACE(listening ? "never answers" : "not there");
        const int listener = listening ? listenWithoutAnswering() : -1;
        auto opened =
            std::async(std::launch::async, [&] { return PulseOutput(nothing, 44100, 300ms).whyNot; });
        ASSERT_EQ(opened.wait_for(10s), std::future_status::ready) << "still waiting for the sound server";
        const std::string why = opened.get();
        if (listening)
            EXPECT_EQ(why, "the sound server did not answer");
        else
            EXPECT_FALSE(why.empty());
        if (listener >= 0) {
            ::close(listener);
            fs::remove(socket_);
        }
    }
}

} // namespace
} // namespace pantrino
