#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace pantrino {

enum class MidiVerb { open, play, close };

// One command string for the sequencer, taken apart.
struct MidiCommand {
    MidiVerb verb = MidiVerb::close;
    std::string alias;
    std::string file; // open only
};

// Reads "open <file> alias <name>", "play <name>" and "close <name>", each optionally followed by "notify"
// or "wait"; keywords in any case, a file name with spaces in double quotes. Empty for anything else.
std::optional<MidiCommand> parseMidiCommand(std::string_view text);

bool equalsIgnoringCase(std::string_view a, std::string_view b);

} // namespace pantrino
