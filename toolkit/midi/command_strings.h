#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pantrino {

// The three texts the game sends to the sequencer device, opened under the alias MIDI.
inline constexpr std::string_view closeCommand = "close MIDI notify";
inline constexpr std::string_view playCommand = "play MIDI notify";
inline constexpr std::string_view openWord = "open ";
inline constexpr std::string_view aliasWords = " alias MIDI";

inline std::string openCommand(std::string_view file) {
    return std::string(openWord).append(file).append(aliasWords);
}

// Stands in for the multimedia command strings: takes the game's three texts and returns 0 on success, an
// error code otherwise.
class CommandStrings {
  public:
    virtual ~CommandStrings() = default;
    virtual int send(std::string_view command) = 0;
};

enum CommandResult : int {
    commandOk = 0,
    commandUnknown = 257,      // not one of the three commands
    commandUnknownAlias = 263, // play or close with no tune open
    commandFileFailed = 275,   // the file is missing or not MIDI (ours tells that in a line instead)
    commandAliasInUse = 289,   // opened again while a tune is open
    commandNoDevice = 296,     // no synthesizer to play on
};

// What the device needs of a synthesizer: one tune at a time, from its start.
class MidiEngine {
  public:
    virtual ~MidiEngine() = default;
    virtual bool silent() const = 0; // no synthesizer or no output, for the rest of the run
    // The tune of that name, found and read on the engine's own thread: a file that cannot be the tune is
    // told there in one line. A tune played before the synthesizer is ready starts when it is.
    virtual void play(std::string name) = 0;
    virtual void stop() = 0;
};

// The sequencer device "MIDI" as the game drives it: open a tune, play it, close it. The tune's file is the
// engine's to find, so open answers for the name alone and a missing tune is silence told in one line.
class MidiDevice final : public CommandStrings {
  public:
    explicit MidiDevice(MidiEngine& engine) : engine_(engine) {}
    int send(std::string_view command) override;

  private:
    MidiEngine& engine_;
    std::optional<std::string> open_; // the tune opened, until closed
    bool playing_ = false;
};

} // namespace pantrino
