#pragma once

#include <string_view>

namespace pantrino {

// Stands in for the multimedia command strings: takes the game's three texts ("open <file> alias MIDI",
// "play MIDI notify", "close MIDI notify") and returns 0 on success, an error code otherwise.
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
    commandFileFailed = 275,   // the file is missing or cannot be read as MIDI
    commandAliasInUse = 289,   // opened again while a tune is open
    commandNoDevice = 296,     // no synthesizer to play on
};

} // namespace pantrino
