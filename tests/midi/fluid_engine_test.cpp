#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "midi_test_support.h"
#include "sound_font_builder.h"
#include "toolkit/midi/fluid_engine.h"
#include "toolkit/midi/music_constants.h"
#include "toolkit/midi/synthesizer.h"

namespace pantrino {
namespace {

using namespace testing;

// Loads in a fraction of a second, and the test set-up installs it.
const fs::path smallSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

constexpr double audible = 0.003; // RMS of a quiet passage at the synthesizer's normal gain
constexpr double silent = 1e-4;   // RMS of what is left of the reverb after the notes are cut (-80 dB)
// After a tune's last notes, the time its release and reverb take to die away.
constexpr double ringOut = 5;

// The level and the loudest sample of some sound (raw loops: the sanitizer builds render whole tunes).
struct Level {
    double sumOfSquares = 0, loudest = 0;
    std::size_t samples = 0;
    void add(const std::vector<float>& sound) {
        const float* s = sound.data();
        for (std::size_t i = 0; i < sound.size(); ++i) {
            sumOfSquares += double{s[i]} * s[i];
            loudest = std::max(loudest, double{std::fabs(s[i])});
        }
        samples += sound.size();
    }
    double rms() const { return samples ? std::sqrt(sumOfSquares / static_cast<double>(samples)) : 0; }
};

double rms(const std::vector<float>& sound) {
    Level level;
    level.add(sound);
    return level.rms();
}

// Our own small tunes, played offline by the device as the game drives it.
class Engine : public InTuneFolder {
  protected:
    void SetUp() override {
        InTuneFolder::SetUp();
        writeFile("chord.mid", chordTune());
        writeFile("held.mid", heldTune());
        writeFile("late.mid", lateTune());
        writeFile("garbage.mid", {'M', 'T', 'h', 'd', 0x13, 0x37, 'n', 'o', 'p', 'e'});
    }

    FluidEngine& engine(std::optional<std::vector<fs::path>> soundFonts = std::vector{smallSoundFont},
                        std::optional<std::vector<fs::path>> soundModules = std::nullopt) {
        if (!engine_) {
            FluidEngineOptions options{.offline = true};
            if (soundFonts) options.soundFonts = *soundFonts;
            if (soundModules) options.soundModules = *soundModules;
            engine_.emplace(options, told.tell);
            device_.emplace(*engine_);
        }
        return *engine_;
    }
    // What the music window sends to start a tune.
    void startTune(const std::string& file) {
        engine();
        device_->send("close MIDI notify");
        ASSERT_EQ(device_->send("open " + file + " alias MIDI"), commandOk);
        ASSERT_EQ(device_->send("play MIDI notify"), commandOk);
    }
    std::vector<float> render(double seconds) { return engine().render(seconds); }

    ToldLines told;
    std::optional<FluidEngine> engine_;
    std::optional<MidiDevice> device_;
};

// The tunes are read on the sound thread as they are played: what was asked has been served once render()
// returns.
TEST_F(Engine, tellsEachCauseOfSilenceOnce) {
    for (int i = 0; i < 3; ++i) {
        startTune("nowhere.mid");
        EXPECT_LT(rms(render(0.1)), silent);
        startTune("garbage.mid");
        EXPECT_LT(rms(render(0.1)), silent);
    }
    const auto lines = told.taken();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("nowhere.mid"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("garbage.mid"), std::string::npos) << lines[1];
}

// Without a SoundFont, or without the sound module that holds FluidSynth, the game goes on in silence,
// told in one line.
TEST_F(Engine, withoutASoundFontOrTheSoundModuleIsSilentAndSaysSoOnce) {
    writeFile("not-a-module.so", {'n', 'o', 'p', 'e'});
    const struct {
        const char* name;
        std::vector<fs::path> soundFonts, soundModules;
        const char* line;
    } cases[] = {
        {"no SoundFont",
         {folder / "none.sf2", folder / "other.sf2"},
         soundModulePlaces(),
         "no SoundFont could be loaded"},
        {"no module",
         {smallSoundFont},
         {folder / "pantrino-sound.so"},
         "no pantrino-sound.so beside the program"},
        {"not a module", {smallSoundFont}, {folder / "here" / "not-a-module.so"}, "not-a-module.so"},
    };
    for (const auto& [name, soundFonts, soundModules, line] : cases) {
        SCOPED_TRACE(name);
        const std::size_t before = told.taken().size();
        device_.reset();
        engine_.reset();
        engine(soundFonts, soundModules);
        device_->send("open chord.mid alias MIDI");
        device_->send("play MIDI notify");
        EXPECT_TRUE(render(0.1).empty());
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(device_->send("close MIDI notify"), i == 0 ? commandOk : commandUnknownAlias);
            EXPECT_EQ(device_->send("open chord.mid alias MIDI"), commandNoDevice);
        }
        const auto lines = told.taken();
        ASSERT_EQ(lines.size(), before + 1);
        EXPECT_NE(lines.back().find("no music: "), std::string::npos) << lines.back();
        EXPECT_NE(lines.back().find(line), std::string::npos) << lines.back();
    }
}

TEST_F(Engine, aTuneAskedForWhileTheSoundFontLoadsStartsWhenItIsReady) {
    // The game's own SoundFonts: the largest takes the longest, leaving the commands well ahead of it.
    engine(std::nullopt);
    startTune("chord.mid");
    EXPECT_GT(rms(render(0.5)), audible);
}

TEST_F(Engine, playsATuneForItsLengthThenFallsSilent) {
    startTune("chord.mid");
    EXPECT_GT(rms(render(1.0)), audible);
    render(0.5 + ringOut);
    EXPECT_LT(rms(render(0.5)), silent);
}

TEST_F(Engine, aTuneSwitchInTheMiddleOfAHeldNoteLeavesNothingSounding) {
    startTune("held.mid");
    EXPECT_GT(rms(render(1.0)), audible);
    startTune("late.mid");
    render(0.1); // the reverb of what sounded before the switch
    EXPECT_LT(rms(render(0.3)), silent);
    // The new tune plays, and the pedal the old one held does not keep its note.
    EXPECT_GT(rms(render(0.3)), audible);
    render(1.0);
    EXPECT_LT(rms(render(0.5)), silent);
}

TEST_F(Engine, closeStopsTheTune) {
    startTune("held.mid");
    EXPECT_GT(rms(render(0.5)), audible);
    device_->send("close MIDI notify");
    render(0.1); // the reverb of what sounded before the close
    EXPECT_LT(rms(render(0.3)), silent);
}

TEST_F(Engine, muteSilencesAndTheTuneGoesOn) {
    startTune("held.mid");
    EXPECT_GT(rms(render(0.5)), audible);

    engine().setMuted(true);
    EXPECT_TRUE(engine().muted());
    EXPECT_EQ(rms(render(0.5)), 0);
    startTune("held.mid");
    EXPECT_EQ(rms(render(0.5)), 0);

    engine().setMuted(false);
    EXPECT_FALSE(engine().muted());
    EXPECT_GT(rms(render(0.5)), audible);
}

// Lines in a file of /proc, or entries in a folder of it.
std::size_t linesOf(const char* file) {
    std::ifstream in(file);
    std::size_t lines = 0;
    for (std::string line; std::getline(in, line);)
        ++lines;
    return lines;
}
std::size_t entriesOf(const char* folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
}

// A piano and an organ of one sample each: loaded in no time, for many changes of tune.
std::vector<std::uint8_t> tinySoundFont() {
    TestSoundFont font;
    font.presets = {{"Piano", 0, 0, {{.plays = 0}}}, {"Organ", 0, organ, {{.plays = 1}}}};
    constexpr int sampleModes = 54, looped = 1;
    font.instruments = {{"Piano", 0, 0, {{.plays = 0, .generators = {{sampleModes, looped}}}}},
                        {"Organ", 0, 0, {{.plays = 1, .generators = {{sampleModes, looped}}}}}};
    font.samples = 2;
    return font.bytes();
}

// Each change of tune, while the last one's notes still sound, frees the part of the SoundFont it loaded
// and leaves no thread or mapping behind (FluidSynth would start a thread to free a part still in use,
// whose stack stays mapped), however many changes there are.
TEST_F(Engine, changesOfTuneLeaveNoThreadOrMappingBehind) {
    engine();
    const auto change = [this](int i) {
        startTune(i % 2 ? "held.mid" : "chord.mid");
        render(0.03);
    };
    for (int i = 0; i < 20; ++i)
        change(i);
    const std::size_t threads = entriesOf("/proc/self/task"), mappings = linesOf("/proc/self/maps");
    for (int i = 0; i < 2000; ++i)
        change(i);
    EXPECT_LE(entriesOf("/proc/self/task"), threads);
    EXPECT_LE(linesOf("/proc/self/maps"), mappings + 16);
    EXPECT_GT(rms(render(0.3)), silent) << "the notes sounded";
    EXPECT_TRUE(told.taken().empty());
}

// A SoundFont our reader takes and FluidSynth refuses is passed over for the next, told in one line.
TEST_F(Engine, aSoundFontFluidSynthRefusesIsPassedOverForTheNext) {
    auto bytes = tinySoundFont();
    const std::string text(bytes.begin(), bytes.end());
    const std::size_t samples = text.find("smpl");
    ASSERT_NE(samples, std::string::npos);
    bytes[samples + 3] = 'x'; // FluidSynth wants the samples' chunk inside their list
    writeFile(folder / "refused.sf2", bytes);
    engine(std::vector{folder / "refused.sf2", smallSoundFont});
    startTune("chord.mid");
    EXPECT_GT(rms(render(0.5)), audible);
    const auto lines = told.taken();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].find("pantrino: music: passed over the SoundFont " +
                            (folder / "refused.sf2").string() + " (FluidSynth: "),
              0u)
        << lines[0];
    EXPECT_NE(lines[0].find("; playing " + smallSoundFont.string()), std::string::npos) << lines[0];
}

// A named pipe where the first SoundFont should be is refused at once, not waited on for a writer. Whoever
// would wait on it is let go by a writer after a while, so the test ends either way.
TEST_F(Engine, aPipeForASoundFontIsPassedOverWithoutWaiting) {
    const fs::path pipe = folder / "pipe.sf2";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    int waitedOn = 0;
    std::thread rescuer([&] {
        std::unique_lock lock(mutex);
        while (!finished.wait_for(lock, std::chrono::seconds(5), [&done] { return done; })) {
            const int writer = open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
            if (writer >= 0) {
                ++waitedOn;
                close(writer);
            }
        }
    });
    engine(std::vector{pipe, smallSoundFont});
    startTune("chord.mid");
    EXPECT_GT(rms(render(0.5)), audible);
    {
        std::lock_guard lock(mutex);
        done = true;
    }
    finished.notify_all();
    rescuer.join();
    EXPECT_EQ(waitedOn, 0);
    const auto lines = told.taken();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(pipe.string() + " (not a file)"), std::string::npos) << lines[0];
}

struct ShippedTune {
    const char* file;
    double shortest, longest; // seconds until its last audible sound
};

// Each tune whole, with the SoundFont the game uses: audible, unclipped, and about as long as it was written
// (the main tune fills the 273.9 s between two of its starts).
TEST_F(Engine, theShippedTunesPlayAudiblyForTheirLength) {
    const ShippedTune tunes[] = {
        {"01NATSUNOKOMACHI.mid", 265, 285}, {"sinden.mid", 40, 90}, {"01happyhip.mid", 30, 60}};
    const fs::path music = fs::path(PANTRINO_SOURCE_DIR) / "assets" / "music";
    engine(std::nullopt);
    for (const auto& tune : tunes) {
        SCOPED_TRACE(tune.file);
        ASSERT_TRUE(fs::exists(music / tune.file));
        startTune((music / tune.file).string());
        Level level;
        double lastHeard = 0;
        for (double played = 0; played < tune.longest + ringOut; played += 0.5) {
            const auto sound = render(0.5);
            if (rms(sound) > silent) lastHeard = played;
            level.add(sound);
        }
        EXPECT_GE(lastHeard, tune.shortest);
        EXPECT_LE(lastHeard, tune.longest);
        EXPECT_GT(level.rms(), 4 * audible);
        EXPECT_LT(level.loudest, 1.0);
    }
}

// The lines told, each held back until the test lets them go: the sound thread stands still where it tells
// one, in the middle of serving a tune (its file read, its part of the SoundFont about to load).
struct HeldLines {
    std::mutex mutex;
    std::condition_variable changed;
    bool held = false, letGo = false;
    ToldOnce tell{[this](std::string_view) {
        std::unique_lock lock(mutex);
        held = true;
        changed.notify_all();
        changed.wait(lock, [this] { return letGo; });
    }};
    void waitUntilHeld() {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return held; });
    }
    void release() {
        std::lock_guard lock(mutex);
        letGo = true;
        changed.notify_all();
    }
};

// Tunes asked for while the first one is served: the sound thread reads a broken chord.mid here, tells so,
// and loads the piano of the installed copy meanwhile. Whichever was asked last is the one heard: the late
// tune rests for half a second, the others sound at once.
// A tune this machine cannot render in its own time is stopped and passed over like a refused file, each
// told in one line: the installed copy plays instead. With no time allowed at all, it is passed over too.
using SlowTune = InTuneFolder;

TEST_F(SlowTune, isPassedOverForTheInstalledCopy) {
    writeFile("chord.mid", chordTune());
    writeFile(folder / "installed" / "chord.mid", chordTune());
    ToldLines told;
    FluidEngine engine({.soundFonts = {smallSoundFont},
                        .tuneFolders = {folder / "installed"},
                        .offline = true,
                        .mostRenderShare = 0},
                       told.tell);
    MidiDevice device(engine);
    device.send("open chord.mid alias MIDI");
    device.send("play MIDI notify");
    for (int i = 0; i < 3; ++i)
        engine.render(0.2); // each waits for the tune asked again to be served
    EXPECT_LT(rms(engine.render(0.3)), silent);
    const std::string here = (folder / "here" / "chord.mid").string(),
                      installed = (folder / "installed" / "chord.mid").string(),
                      why = " (cannot be rendered in real time here)";
    EXPECT_EQ(told.taken(), (std::vector<std::string>{"pantrino: music: passed over " + here + why +
                                                          "; playing " + installed,
                                                      "pantrino: music: no playable chord.mid: passed over " +
                                                          here + why + ", " + installed + why}));
}

using TuneRequests = InTuneFolder;

TEST_F(TuneRequests, theLastAskedWhileAnotherLoadsIsTheOneHeard) {
    writeFile("held.mid", heldTune());
    writeFile("late.mid", lateTune());
    writeFile("chord.mid", {'b', 'r', 'o', 'k', 'e', 'n'});
    writeFile(folder / "installed" / "chord.mid", chordTune());
    const struct {
        const char* name;
        std::vector<const char*> asked; // after chord.mid; nullptr for a close
        bool restsFirst, soundsNext;
    } cases[] = {
        {"two tunes", {"late.mid"}, true, true},
        {"three tunes", {"held.mid", "late.mid"}, true, true},
        {"three, the last the first again", {"late.mid", "chord.mid"}, false, true},
        {"a tune, then a close", {"held.mid", nullptr}, true, false},
    };
    for (const auto& [name, asked, restsFirst, soundsNext] : cases) {
        SCOPED_TRACE(name);
        HeldLines lines;
        FluidEngine engine(
            {.soundFonts = {smallSoundFont}, .tuneFolders = {folder / "installed"}, .offline = true},
            lines.tell);
        MidiDevice device(engine);
        const auto startTune = [&device](const char* file) {
            device.send("close MIDI notify");
            if (!file) return;
            device.send("open " + std::string(file) + " alias MIDI");
            device.send("play MIDI notify");
        };
        startTune("chord.mid");
        lines.waitUntilHeld();
        for (const char* file : asked)
            startTune(file);
        lines.release();
        const double first = rms(engine.render(0.4)), next = rms(engine.render(0.4));
        EXPECT_EQ(first < silent, restsFirst) << first;
        EXPECT_EQ(next > audible, soundsNext) << next;
    }
}

// A tenth of a second of piano at every whole second, for ten minutes.
std::vector<std::uint8_t> clickTune() {
    MidiTrack track{program(0, 0, piano)};
    for (int second = 0; second < 600; ++second) {
        track.push_back(noteOn(2L * ticksPerBeat * second, 0, 72, 120));
        track.push_back(noteOff(2L * ticksPerBeat * second + ticksPerBeat / 5, 0, 72));
    }
    return midiFileBytes({track}, ticksPerBeat, 1200 * ticksPerBeat);
}

// The first frame of some sound louder than `level`, or -1.
long firstAbove(const std::vector<float>& stereo, double level) {
    for (std::size_t i = 0; i < stereo.size(); ++i)
        if (std::fabs(stereo[i]) > level) return static_cast<long>(i / 2);
    return -1;
}

// The engine driven as the stream into PulseAudio drives it, on a clock of the test's own: the server holds
// 2.5 s rendered ahead of what is heard; at a mute the stream is corked, renders nothing and the server
// drops what it held; as the sound comes back the engine is told to resume, then rendered again.
class Stream : public InTuneFolder {
  protected:
    static constexpr double held = 2.5;

    void SetUp() override {
        InTuneFolder::SetUp();
        writeFile("click.mid", clickTune());
        writeFile("again.mid", clickTune());
        writeFile("held.mid", heldTune());
        writeFile("held-again.mid", heldTune());
    }
    FluidEngine& engine() {
        if (!engine_) {
            engine_.emplace(FluidEngineOptions{.soundFonts = {smallSoundFont},
                                               .tuneFolders = {folder / "installed"},
                                               .offline = true,
                                               .clock =
                                                   [this] {
                                                       return std::chrono::steady_clock::time_point(
                                                           std::chrono::nanoseconds(now_.load()));
                                                   }},
                            told.tell);
            device_.emplace(*engine_);
        }
        return *engine_;
    }
    void startTune(const std::string& file) {
        engine();
        device_->send("close MIDI notify");
        device_->send("open " + file + " alias MIDI");
        device_->send("play MIDI notify");
        engine().render(0); // served: the tune starts by the clock now
    }
    void pass(double seconds) { now_ += static_cast<std::int64_t>(seconds * 1e9); }
    // What the stream renders while `seconds` are heard, the server kept full.
    void play(double seconds) {
        pass(seconds);
        heard_ += engine().render(seconds).size() / 2;
    }
    void fill() { heard_ += engine().render(held).size() / 2; }
    void mute() {
        engine().setMuted(true);
        heard_ -= static_cast<std::uint64_t>(held * sampleRate);
    }
    // Back from the mute: the next seconds heard, rendered as the stream asks for them.
    std::vector<float> unmute(double seconds) {
        engine().setMuted(false);
        engine().source().resume();
        auto sound = engine().render(seconds);
        heard_ += sound.size() / 2;
        return sound;
    }
    std::uint64_t heard() const { return heard_; }

    ToldLines told;

  private:
    std::atomic<std::int64_t> now_ = 1'000'000'000;
    std::uint64_t heard_ = 0;
    std::optional<FluidEngine> engine_;
    std::optional<MidiDevice> device_;
};

// Where the tune resumes after a mute is where the clock says, within one block FluidSynth renders: the
// next click is heard as long after the sound's return as it comes after that moment when the tune plays
// through. A mute of a few seconds is caught up by rendering it unheard, a longer one by a seek, so the
// synthesizer renders at most those few seconds beyond what is heard, and a chunk at a time.
TEST_F(Stream, afterAMuteTheTuneResumesWhereTheClockSays) {
    const struct {
        const char* name;
        double muted;
        bool change; // to the tune again, half a second into the mute
    } cases[] = {
        {"a mute of a second", 1.1, false},
        {"a mute of three seconds", 3.2, false},
        {"a mute of three minutes", 180.3, false},
        {"a mute of three seconds across a change of tune", 3.2, true},
        {"a mute of three minutes across a change of tune", 180.4, true},
    };
    for (const auto& [name, muted, change] : cases) {
        SCOPED_TRACE(name);
        const double resumesAt = change ? muted - 0.5 : 1.5 + muted; // seconds into the tune, by the clock
        startTune("click.mid");
        engine().render(resumesAt);
        const long throughout = firstAbove(engine().render(1.2), 0.02);
        ASSERT_GE(throughout, 0);

        startTune("click.mid");
        fill();
        play(1.5);
        mute();
        if (change) {
            pass(0.5);
            startTune("again.mid");
            pass(muted - 0.5);
        } else {
            pass(muted);
        }
        const FluidEngine::Work before = engine().work();
        const std::uint64_t heardBefore = heard();
        EXPECT_NEAR(firstAbove(unmute(1.2), 0.02), throughout, 64);
        const FluidEngine::Work after = engine().work();
        EXPECT_LE(after.frames - before.frames - (heard() - heardBefore), 4 * sampleRate);
        EXPECT_LE(after.mostFramesAtOnce, renderChunkFrames);
    }
}

// A note held through a mute sounds on as the sound comes back, caught up or sought, in a tune changed
// during the mute too: the seek cuts every note, and those the tune holds there are struck again.
TEST_F(Stream, aNoteHeldThroughAMuteSoundsOn) {
    const struct {
        const char* name;
        double muted;
        bool change; // to the tune again, half a second into the mute
        bool soundsOn;
    } cases[] = {
        {"a mute of a second, shorter than what the server held", 1, false, true},
        {"a mute of four seconds", 4, false, true},
        {"a mute of four seconds across a change of tune", 4, true, true},
        {"a mute of fifteen seconds", 15, false, true},
        {"a mute past the note's end", 25, false, false},
    };
    for (const auto& [name, muted, change, soundsOn] : cases) {
        SCOPED_TRACE(name);
        startTune("held.mid");
        fill();
        play(1);
        mute();
        pass(change ? 0.5 : muted);
        if (change) {
            startTune("held-again.mid");
            pass(muted - 0.5);
        }
        // The last 0.4 s of two, two channels a frame: past the reverb of a note the tune's end released,
        // which rings for a second and a half in FluidSynth 2.6, half a second in 2.3.
        const std::vector<float> sound = unmute(2);
        const double level = rms({sound.begin() + sampleRate * 2 / 5 * 8, sound.end()});
        EXPECT_EQ(level > audible, soundsOn) << level;
        EXPECT_EQ(level < silent, !soundsOn) << level;
    }
}

// `each` GM System On messages every 25 ms, `groups` times, after a piano note they cut.
std::vector<std::uint8_t> systemMessages(int each, long groups) {
    MidiTrack track{program(0, 0, piano), noteOn(0, 0, 60, 100)};
    for (long group = 0; group < groups; ++group)
        for (int i = 0; i < each; ++i)
            track.push_back({group * ticksPerBeat / 20, 0, {0xF0, 5, 0x7E, 0x7F, 0x09, 0x01, 0xF7}});
    track.push_back(noteOff(groups * ticksPerBeat / 20, 0, 60));
    return midiFileBytes({track}, ticksPerBeat, groups * ticksPerBeat / 20);
}

// A flood of system messages, a thousand every 25 ms for a second and a half, renders slower than real time:
// it is refused for the installed copy, the heaviest the tunes' check lets through, 63 of them every 25 ms
// for six seconds and a half (one more would be too many at once). Through that tune and mutes of seconds
// and of minutes, the lock is held for one chunk at a time, so that the game's calls wait no longer than a
// chunk's rendering.
TEST_F(Stream, aFloodOfSystemMessagesNeverHoldsTheLockLongerThanAChunk) {
    writeFile("flood.mid", systemMessages(1000, 60));
    writeFile(folder / "installed" / "flood.mid", systemMessages(63, 262));
    for (const double muted : {3.0, 180.0}) {
        SCOPED_TRACE(muted);
        startTune("flood.mid");
        fill();
        play(1);
        mute();
        pass(muted);
        const FluidEngine::Work before = engine().work();
        const std::uint64_t heardBefore = heard();
        unmute(1);
        const FluidEngine::Work after = engine().work();
        EXPECT_LE(after.frames - before.frames - (heard() - heardBefore), 4 * sampleRate);
        EXPECT_LE(after.mostFramesAtOnce, renderChunkFrames);
    }
    EXPECT_EQ(told.taken(), std::vector<std::string>{"pantrino: music: passed over " +
                                                     (folder / "here" / "flood.mid").string() +
                                                     " (more than 1024 events at once); playing " +
                                                     (folder / "installed" / "flood.mid").string()});
}

} // namespace
} // namespace pantrino
