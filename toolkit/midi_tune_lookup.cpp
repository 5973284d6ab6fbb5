/*
 * Searches the folders in order and loads the tune whole, with summarizeMidiFile judging whether
 * it can be played. The first regular file of that name settles the matter: if it cannot be opened
 * or is unsuitable, its problem is returned and later folders are not tried.
 */
#include "midi_tune_lookup.h"

#include <fstream>
#include <iterator>

#include "midi_file.h"

namespace pantrino {

namespace {

std::string folderList(std::span<const std::filesystem::path> folders) {
    std::string out;
    for (const auto& folder : folders) {
        if (!out.empty()) out += ", ";
        out += folder.string();
    }
    return out;
}

} // namespace

TuneLookup lookUpTune(std::string_view name, std::span<const std::filesystem::path> folders) {
    const std::filesystem::path file(name);
    for (const auto& folder : folders) {
        const std::filesystem::path candidate = folder / file;
        std::error_code error;
        // With an error code this does not throw; a folder that cannot be examined counts as not
        // holding the file.
        if (!std::filesystem::is_regular_file(candidate, error)) continue;

        std::ifstream in(candidate, std::ios::binary);
        if (!in.is_open()) return {{}, "cannot read " + candidate.string()};
        // The extra parentheses keep this from being parsed as a function declaration.
        std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                        std::istreambuf_iterator<char>());
        if (!summarizeMidiFile(bytes))
            return {{}, candidate.string() + " is not a Standard MIDI File FluidSynth can play"};
        return {std::move(bytes), {}};
    }
    return {{}, "cannot find " + std::string(name) + " (looked in " + folderList(folders) + ")"};
}

} // namespace pantrino
