#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace pantrino {

// A tune file found and checked, or why not.
struct TuneLookup {
    std::vector<std::uint8_t> bytes; // the whole file, when it is a Standard MIDI File FluidSynth can play
    std::string problem;             // otherwise, one line for standard error
    bool found() const { return problem.empty(); }
};

// Takes the first folder that holds a file of that name; an absolute name is taken as it is.
TuneLookup lookUpTune(std::string_view name, std::span<const std::filesystem::path> folders);

} // namespace pantrino
