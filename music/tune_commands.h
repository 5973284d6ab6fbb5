#pragma once

#include <string>
#include <string_view>

namespace pantrino {

// The command strings of the sequencer device, opened under the alias MIDI.
inline constexpr std::string_view closeCommand = "close MIDI notify";
inline constexpr std::string_view playCommand = "play MIDI notify";

inline std::string openCommand(std::string_view file) {
    return "open " + std::string(file) + " alias MIDI";
}

} // namespace pantrino
