/*
 * Sends command strings to FluidCommandStrings and judges the answers by result codes, warning
 * lines, sounding voices and the level of the rendered samples. The fixture writes small MIDI
 * files into a folder per test and makes the layer at its first use, so the first call decides
 * which SoundFonts it has. Tests move a tune forward by rendering a stretch of seconds, so
 * expected levels follow from the note times in the files. The last group renders the game's own
 * tunes whole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <vector>

#include <unistd.h>

#include "fluid_command_strings.h"
#include "midi_file.h"
#include "midi_file_builder.h"

namespace pantrino {
namespace {

namespace fs = std::filesystem;

// Loads in a fraction of a second, and the game's set-up installs it.
const fs::path smallSoundFont = "/usr/share/sounds/sf2/TimGM6mb.sf2";

// About -50 dB of full scale and thirty times the silent limit; a level between the two satisfies
// neither check.
constexpr double audible = 0.003; // RMS of a quiet passage at the synthesizer's normal gain
constexpr double silent = 1e-4;   // RMS of what is left of the reverb after the notes are cut (-80 dB)
// Program numbers as stored in MIDI files, counted from 0. An organ sounds as long as its key is
// held, while a piano dies away by itself, so the tests of held notes use the organ.
constexpr int organ = 16, piano = 0;
constexpr std::uint32_t quarter = 480; // half a second at the default tempo

// The level and the loudest sample of some sound (raw loops: the sanitizer build renders whole tunes).
struct Level {
    // Sums are kept instead of a level per block, so a long tune can be added piece by piece
    // without storing it. Blocks {0.6, -0.6} and {0, 0} give sqrt(0.72 / 4) = 0.42; averaging
    // their separate levels would give 0.3.
    double sumOfSquares = 0, loudest = 0;
    std::size_t samples = 0;
    void add(const std::vector<float>& sound) {
        const float* s = sound.data();
        for (std::size_t i = 0; i < sound.size(); ++i) {
            // Widened to double before the multiplication, so the small squares of quiet samples
            // are not rounded to float first.
            sumOfSquares += double{s[i]} * s[i];
            loudest = std::max(loudest, double{std::fabs(s[i])});
        }
        samples += sound.size();
    }
    // No samples count as level 0, which avoids a division by zero and makes an empty rendering
    // fail the checks for audible sound.
    double rms() const { return samples ? std::sqrt(sumOfSquares / static_cast<double>(samples)) : 0; }
};

double rms(const std::vector<float>& sound) {
    Level level;
    level.add(sound);
    return level.rms();
}

void write(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
    // The temporary stream is closed at the end of the statement, so the file is complete when the
    // layer opens it.
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Collects the lines meant for standard error.
struct Warnings {
    // Guards lines, so that a warning may arrive on another thread while the test reads them.
    std::mutex mutex;
    std::vector<std::string> lines;
    std::function<void(std::string_view)> sink() {
        // The function keeps a pointer to this object, which must therefore outlive whoever holds
        // the function. Each line is copied, as a view need not stay valid after the call.
        return [this](std::string_view line) {
            std::lock_guard lock(mutex);
            lines.emplace_back(line);
        };
    }
    std::vector<std::string> taken() {
        // Returns a copy and leaves the lines in place, so a second call gives the earlier ones
        // again.
        std::lock_guard lock(mutex);
        return lines;
    }
};

// Our own small tunes in a folder of their own, and an offline layer that finds them there.
class FluidLayer : public ::testing::Test {
protected:
    void SetUp() override {
        // Names of parameterized tests hold a slash, as in "playsAudiblyForItsLength/sinden",
        // which would make a nested folder. The process number keeps test runs side by side apart.
        std::string test = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        std::replace(test.begin(), test.end(), '/', '-');
        folder_ = fs::temp_directory_path() / ("pantrino-fluid-" + std::to_string(::getpid()) + "-" + test);
        fs::create_directories(folder_);
        // A piano chord of one second, then a quarter of rest.
        write(folder_ / "chord.mid", MidiFileBuilder()
                                         .program(0, 0, piano)
                                         .note(0, 2 * quarter, 0, 60, 100)
                                         .note(0, 2 * quarter, 0, 64, 100)
                                         .note(0, 2 * quarter, 0, 67, 100)
                                         .bytes(3 * quarter));
        // An organ note held for twenty seconds with the sustain pedal down.
        write(folder_ / "held.mid", MidiFileBuilder()
                                        .program(0, 0, organ)
                                        .controller(0, 0, 64, 127)
                                        .note(0, 40 * quarter, 0, 60, 100)
                                        .bytes(40 * quarter));
        // A short organ note from 0.5 s to 0.7 s, after a rest.
        write(folder_ / "late.mid", MidiFileBuilder()
                                        .program(0, 0, organ)
                                        .note(quarter, quarter * 2 / 5, 0, 67, 100)
                                        .bytes(6 * quarter));
        // Begins like a MIDI file but has ten bytes, fewer than the fourteen of a complete header
        // chunk.
        write(folder_ / "garbage.mid", {'M', 'T', 'h', 'd', 0x13, 0x37, 'n', 'o', 'p', 'e'});
        // A valid tune without its last four bytes, so the track is shorter than its chunk header
        // says.
        auto cut = MidiFileBuilder().note(0, quarter, 0, 60, 100).bytes(quarter);
        cut.resize(cut.size() - 4);
        write(folder_ / "truncated.mid", cut);
    }
    void TearDown() override {
        // The layer goes first, while its tune files and the warning sink still exist.
        layer_.reset();
        fs::remove_all(folder_);
    }

    // The argument counts on the first call of a test and is ignored afterwards. A test that needs
    // other SoundFonts must call this before startTune or render, which would make the layer with
    // the small one. No value stands for the standard SoundFonts.
    FluidCommandStrings& layer(std::optional<std::vector<fs::path>> soundFonts = std::vector{
                                   smallSoundFont}) {
        if (!layer_)
            layer_ = std::make_unique<FluidCommandStrings>(
                FluidMusicOptions{{folder_}, true, std::move(soundFonts), warnings_.sink()});
        return *layer_;
    }
    // What the music window sends to start a tune.
    void startTune(const std::string& file) {
        // The result is not checked, because it is commandUnknownAlias for the first tune of a
        // test and commandOk when one is open. The close has to come first: an open while the
        // alias is taken is refused.
        layer().send("close MIDI notify");
        ASSERT_EQ(layer().send("open " + file + " alias MIDI"), commandOk);
        ASSERT_EQ(layer().send("play MIDI notify"), commandOk);
    }
    std::vector<float> render(double seconds) { return layer().renderOffline(seconds); }

    fs::path folder_;
    Warnings warnings_;
    // Declared after warnings_, so it is destroyed before the object its sink points to.
    std::unique_ptr<FluidCommandStrings> layer_;
};

struct CommandCase {
    const char* name;
    std::vector<std::pair<std::string, int>> sent; // each command and the result it must get
    // GoogleTest finds this function by the argument's type and prints the name in its messages
    // instead of the raw bytes.
    friend void PrintTo(const CommandCase& c, std::ostream* os) { *os << c.name; }
};

// TestWithParam brings its own Test base, so a fixture that already derives from Test adds the
// parameter interface alone.
class FluidCommands : public FluidLayer, public ::testing::WithParamInterface<CommandCase> {};

TEST_P(FluidCommands, answerEachCommandWithItsCode) {
    // With loading finished, the codes do not depend on how far the SoundFont has come.
    ASSERT_TRUE(layer().waitUntilReady());
    // All commands of a case go to one layer in order, so a result may rest on the commands before
    // it. The loop variable is a copy, which lets the placeholder be replaced without touching the
    // parameter.
    for (auto [command, expected] : GetParam().sent) {
        // The folder is known when the test runs, not when the cases are made, hence the
        // placeholder; 8 is the length of "{folder}".
        if (auto at = command.find("{folder}"); at != std::string::npos)
            command.replace(at, 8, folder_.string());
        EXPECT_EQ(layer().send(command), expected) << command;
    }
}

// A failed open must leave the alias free: in missingFile the following play gets
// commandUnknownAlias, and in brokenFile no later open gets commandAliasInUse. In openTwice the
// second open is refused until the first tune is closed. Malformed commands get commandUnknown
// even where the alias or the file is a good one.
INSTANTIATE_TEST_SUITE_P(
    Codes, FluidCommands,
    ::testing::Values(CommandCase{"tuneStart",
                                  {{"close MIDI notify", commandUnknownAlias},
                                   {"open chord.mid alias MIDI", commandOk},
                                   {"play MIDI notify", commandOk},
                                   {"close MIDI notify", commandOk}}},
                      CommandCase{"anyCaseQuotedAndWait",
                                  {{"OPEN \"chord.mid\" ALIAS midi", commandOk},
                                   {"Play Midi Wait", commandOk},
                                   {"close MIDI", commandOk}}},
                      CommandCase{"absoluteName", {{"open {folder}/chord.mid alias MIDI", commandOk}}},
                      CommandCase{"missingFile",
                                  {{"open nowhere.mid alias MIDI", commandFileFailed},
                                   {"play MIDI notify", commandUnknownAlias}}},
                      CommandCase{"brokenFile",
                                  {{"open garbage.mid alias MIDI", commandFileFailed},
                                   {"open truncated.mid alias MIDI", commandFileFailed},
                                   {"open . alias MIDI", commandFileFailed}}},
                      CommandCase{"unknownCommand",
                                  {{"stop MIDI notify", commandUnknown},
                                   {"", commandUnknown},
                                   {"open chord.mid", commandUnknown},
                                   {"open chord.mid as MIDI", commandUnknown},
                                   {"open \"chord.mid alias MIDI", commandUnknown},
                                   {"play MIDI loudly", commandUnknown},
                                   {"play", commandUnknown}}},
                      CommandCase{"unknownAlias",
                                  {{"open chord.mid alias SOUND", commandUnknownAlias},
                                   {"open chord.mid alias MIDI", commandOk},
                                   {"play SOUND notify", commandUnknownAlias},
                                   {"close SOUND notify", commandUnknownAlias},
                                   {"play MIDI notify", commandOk}}},
                      CommandCase{"playBeforeOpen", {{"play MIDI notify", commandUnknownAlias}}},
                      CommandCase{"openTwice",
                                  {{"open chord.mid alias MIDI", commandOk},
                                   {"open late.mid alias MIDI", commandAliasInUse},
                                   {"close MIDI notify", commandOk},
                                   {"open late.mid alias MIDI", commandOk}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FluidLayer, tellsEachCauseOfSilenceOnce) {
    ASSERT_TRUE(layer().waitUntilReady());
    // Six failing commands with two causes must give two lines, in the order in which the causes
    // first came up.
    for (int i = 0; i < 3; ++i) {
        layer().send("open nowhere.mid alias MIDI");
        layer().send("open garbage.mid alias MIDI");
    }
    auto lines = warnings_.taken();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("nowhere.mid"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("garbage.mid"), std::string::npos) << lines[1];
}

TEST_F(FluidLayer, withoutSoundFontIsSilentAndSaysSoOnce) {
    // Neither file exists in the new folder, so waiting ends with false instead of a ready
    // synthesizer. This first call also fixes the SoundFonts for the rest of the test.
    EXPECT_FALSE(layer(std::vector<fs::path>{folder_ / "none.sf2", folder_ / "other.sf2"}).waitUntilReady());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(layer().send("close MIDI notify"), commandUnknownAlias);
        // A refused open takes no alias, which is why the play after it and the close of the next
        // round do not find one.
        EXPECT_EQ(layer().send("open chord.mid alias MIDI"), commandNoDevice);
        EXPECT_EQ(layer().send("play MIDI notify"), commandUnknownAlias);
    }
    auto lines = warnings_.taken();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("SoundFont"), std::string::npos) << lines[0];
    // Without a synthesizer the rendering has no samples at all, not a stretch of zeros.
    EXPECT_TRUE(render(0.1).empty());
}

TEST_F(FluidLayer, tuneAskedForWhileTheSoundFontLoadsStartsWhenItIsReady) {
    // The standard SoundFonts: the largest takes the longest, leaving the commands well ahead of it.
    layer(std::nullopt);
    // Unlike the command tests, this one does not wait for readiness first: open and play must be
    // accepted while loading goes on, and be remembered.
    startTune("chord.mid");
    // The chord lasts one second, so the first half second is audible only if the tune began at
    // its start once loading was over.
    auto sound = render(0.5);
    EXPECT_GT(rms(sound), audible);
    EXPECT_TRUE(layer().tunePlaying());
}

// FluidSynth ends a tune after its last event once its notes have stopped sounding, two seconds later so
// that the reverb dies away.
constexpr double ringOut = 5;

TEST_F(FluidLayer, playsATuneForItsLength) {
    startTune("chord.mid");
    // The file ends at 3 * 480 ticks, which is 1.5 seconds, so at 1.45 the tune must still be
    // playing.
    auto sound = render(1.45);
    EXPECT_GT(rms(sound), audible);
    EXPECT_TRUE(layer().tunePlaying());
    double played = 1.45;
    // Small steps look for the end from 1.45 seconds on and give up at 6.5, so a tune that does
    // not end fails the check below instead of looping on.
    for (; layer().tunePlaying() && played < 1.5 + ringOut; played += 0.01)
        render(0.01);
    EXPECT_FALSE(layer().tunePlaying());
}

TEST_F(FluidLayer, tuneSwitchInTheMiddleOfAHeldNoteLeavesNothingSounding) {
    // The old tune leaves both a sounding note and a pressed pedal behind. Stopping its events
    // alone would let the note ring on.
    startTune("held.mid");
    EXPECT_GT(rms(render(1.0)), audible);
    EXPECT_GT(layer().soundingVoices(), 0);

    startTune("late.mid");
    render(0.1); // the block rendered before the switch
    EXPECT_EQ(layer().soundingVoices(), 0);
    // The new note starts at 0.5 seconds. After 0.1 and 0.3 seconds of rendering the tune stands
    // at about 0.4, so whatever is heard here comes from the old tune. The next 0.2 lead to 0.6,
    // inside the note that lasts until 0.7, and the final 1.5 lead well past it.
    EXPECT_LT(rms(render(0.3)), silent);
    // The new tune plays, and the pedal the old one held does not keep its note.
    render(0.2);
    EXPECT_GT(layer().soundingVoices(), 0);
    render(1.5);
    EXPECT_EQ(layer().soundingVoices(), 0);
}

TEST_F(FluidLayer, muteSilencesAndTheTuneGoesOn) {
    startTune("held.mid");
    EXPECT_GT(rms(render(0.5)), audible);

    layer().setMuted(true);
    EXPECT_TRUE(layer().muted());
    // Exactly 0, not just below the silent limit: muted output must hold nothing but zeros.
    EXPECT_EQ(rms(render(0.5)), 0);
    EXPECT_TRUE(layer().tunePlaying());
    // Starting a tune must not lift the mute. The voices counted below show that the synthesizer
    // works on behind the silence.
    startTune("held.mid");
    EXPECT_EQ(rms(render(0.5)), 0);
    EXPECT_GT(layer().soundingVoices(), 0);

    layer().setMuted(false);
    EXPECT_FALSE(layer().muted());
    // The second tune has run half a second unheard, so this picks it up in the middle of its held
    // note.
    EXPECT_GT(rms(render(0.5)), audible);
}

struct ShippedTune {
    const char* file;
    double shortest, longest; // seconds
    friend void PrintTo(const ShippedTune& t, std::ostream* os) { *os << t.file; }
};

// Adds the parameter to the fixture in the same way as FluidCommands.
class FluidShippedTune : public FluidLayer, public ::testing::WithParamInterface<ShippedTune> {};

// Each tune whole, with the SoundFont the game uses: audible, unclipped, and as long as the game expects.
TEST_P(FluidShippedTune, playsAudiblyForItsLength) {
    const fs::path music = fs::path(PANTRINO_SOURCE_DIR) / "assets" / "music";
    const fs::path file = music / GetParam().file;
    if (!fs::exists(file)) GTEST_SKIP() << file << " is not there yet";
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being read as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    // The length is worked out from the file without a synthesizer, so a wrong tune shows before
    // the slow rendering. It also sets the bounds for the loop below.
    const auto summary = summarizeMidiFile(bytes);
    ASSERT_TRUE(summary) << file;
    EXPECT_GE(summary->seconds, GetParam().shortest);
    EXPECT_LE(summary->seconds, GetParam().longest);

    // Must come before startTune, which would otherwise make the layer with the small SoundFont.
    layer(std::nullopt);
    startTune((music / GetParam().file).string());
    Level level;
    double played = 0;
    // Advances in half seconds, and the block in which the tune ends counts in full: a tune of
    // 41.2 seconds gives at least 41.5. One that does not stop is left after the length plus
    // ringOut, and the check for tunePlaying then fails.
    for (; layer().tunePlaying() && played < summary->seconds + ringOut; played += 0.5)
        level.add(render(0.5));
    EXPECT_GE(played, summary->seconds);
    EXPECT_FALSE(layer().tunePlaying());
    // Four times the limit, 0.012 or about -38 dB, since this is the level of a whole tune and not
    // of a quiet passage.
    EXPECT_GT(level.rms(), 4 * audible);
    // Samples beyond 1.0 would be cut off on the way to a sound device.
    EXPECT_LT(level.loudest, 1.0);
}

INSTANTIATE_TEST_SUITE_P(Music, FluidShippedTune,
                         ::testing::Values(ShippedTune{"01NATSUNOKOMACHI.mid", 265, 285},
                                           ShippedTune{"sinden.mid", 40, 90},
                                           ShippedTune{"01happyhip.mid", 30, 60}),
                         [](const auto& info) {
                             // Test names may hold letters, digits and underscores, so the ending
                             // goes: "sinden.mid" becomes "sinden".
                             std::string name = info.param.file;
                             return name.substr(0, name.find('.'));
                         });

} // namespace
} // namespace pantrino
