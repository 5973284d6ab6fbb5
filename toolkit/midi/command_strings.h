#pragma once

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

// Stands in for the multimedia command strings: takes the game's three texts above and returns 0 on
// success, an error code otherwise.
class CommandStrings {
  public:
    virtual ~CommandStrings() = default;
    virtual int send(std::string_view command) = 0;
};

// Result codes other than success.
enum CommandResult : int {
    commandOk = 0,
    commandUnknown = 257,      // not one of the three commands
    commandUnknownAlias = 263, // play or close with no tune open
    commandFileFailed = 275,   // the file is missing or not MIDI (ours tells that in a line instead)
    commandAliasInUse = 289,   // opened again while a tune is open
    commandNoDevice = 296,     // no synthesizer to play on
};

} // namespace pantrino
