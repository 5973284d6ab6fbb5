#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "toolkit/midi/command_strings.h"

namespace pantrino {
namespace {

// Records what the device asks of the synthesizer.
struct RecordingEngine : MidiEngine {
    bool isSilent = false;
    std::vector<std::string> calls;
    bool silent() const override { return isSilent; }
    void play(std::string name) override { calls.push_back("play " + name); }
    void stop() override { calls.push_back("stop"); }
};

// No tune lies anywhere: the device passes names on, and never looks at a file itself.
class Device : public ::testing::Test {
  protected:
    RecordingEngine engine;
    MidiDevice device{engine};
};

struct CommandCase {
    const char* name;
    std::vector<std::pair<std::string, int>> sent; // each command and the result it must get
};

TEST_F(Device, answersEachCommandWithItsCode) {
    const CommandCase cases[] = {
        {"a tune's start",
         {{"close MIDI notify", commandUnknownAlias},
          {"open chord.mid alias MIDI", commandOk},
          {"play MIDI notify", commandOk},
          {"play MIDI notify", commandOk},
          {"close MIDI notify", commandOk}}},
        // The file is the engine's to find, on its own thread: the device answers for the name alone.
        {"missing file", {{"open nowhere.mid alias MIDI", commandOk}, {"play MIDI notify", commandOk}}},
        {"play before open", {{"play MIDI notify", commandUnknownAlias}}},
        {"open twice",
         {{"open chord.mid alias MIDI", commandOk},
          {"open late.mid alias MIDI", commandAliasInUse},
          {"close MIDI notify", commandOk},
          {"open late.mid alias MIDI", commandOk}}},
        // Only the three forms the game sends.
        {"other forms",
         {{"", commandUnknown},
          {"stop MIDI notify", commandUnknown},
          {"play MIDI", commandUnknown},
          {"Play MIDI notify", commandUnknown},
          {"play MIDI wait", commandUnknown},
          {"close midi notify", commandUnknown},
          {"close MIDI notify ", commandUnknown},
          {"OPEN chord.mid ALIAS MIDI", commandUnknown},
          {"open \"chord.mid\" alias MIDI", commandOk},
          {"open chord.mid alias SOUND", commandUnknown},
          {"open chord.mid", commandUnknown},
          {"open  alias MIDI", commandUnknown},
          {"open chord.mid alias MIDI notify", commandUnknown}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MidiDevice fresh(engine);
        for (const auto& [command, expected] : c.sent)
            EXPECT_EQ(fresh.send(command), expected) << command;
    }
}

TEST_F(Device, playsEachOpenedTuneOnceAndStopsItAtTheClose) {
    device.send("open chord.mid alias MIDI");
    EXPECT_TRUE(engine.calls.empty()); // opened, not yet played
    device.send("play MIDI notify");
    device.send("play MIDI notify");
    device.send("close MIDI notify");
    device.send("close MIDI notify");
    device.send("open late.mid alias MIDI");
    device.send("close MIDI notify"); // never played: nothing to stop
    EXPECT_EQ(engine.calls, (std::vector<std::string>{"play chord.mid", "stop"}));
}

TEST_F(Device, withoutASynthesizerOpensNothing) {
    engine.isSilent = true;
    EXPECT_EQ(device.send("open chord.mid alias MIDI"), commandNoDevice);
    EXPECT_EQ(device.send("play MIDI notify"), commandUnknownAlias);
    EXPECT_EQ(device.send("close MIDI notify"), commandUnknownAlias);
    EXPECT_TRUE(engine.calls.empty());
}

} // namespace
} // namespace pantrino
