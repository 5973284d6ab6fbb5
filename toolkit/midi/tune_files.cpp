#include "tune_files.h"

#include <array>
#include <fstream>

namespace pantrino {

namespace {

namespace fs = std::filesystem;

std::uint32_t bigEndian(const std::uint8_t* bytes, int size) {
    std::uint32_t value = 0;
    for (int i = 0; i < size; ++i)
        value = value << 8 | bytes[i];
    return value;
}

// Why FluidSynth's player could not take the file, or empty when it can: a format 0 or 1 header timed in
// ticks per quarter note, and as many tracks as it says lying whole within the file. The events themselves
// are the player's to read. Reads only the chunks' headers, so a large file of garbage costs nothing.
std::string whyNotATune(std::ifstream& in, std::uintmax_t size) {
    std::array<std::uint8_t, 14> header{};
    if (!in.read(reinterpret_cast<char*>(header.data()), header.size()) ||
        bigEndian(header.data(), 4) != 0x4D546864 /* MThd */ || bigEndian(header.data() + 4, 4) < 6)
        return "not a Standard MIDI File";
    const std::uint32_t format = bigEndian(header.data() + 8, 2), tracks = bigEndian(header.data() + 10, 2),
                        division = bigEndian(header.data() + 12, 2);
    if (format > 1 || tracks == 0 || division == 0 || (division & 0x8000))
        return "a MIDI file of a kind FluidSynth does not play";
    std::uintmax_t at = 8 + bigEndian(header.data() + 4, 4);
    for (std::uint32_t found = 0; found < tracks;) {
        std::array<std::uint8_t, 8> chunk{};
        if (at + chunk.size() > size || !in.seekg(static_cast<std::streamoff>(at)) ||
            !in.read(reinterpret_cast<char*>(chunk.data()), chunk.size()))
            return "cut short";
        at += chunk.size() + bigEndian(chunk.data() + 4, 4);
        if (at > size) return "cut short";
        if (bigEndian(chunk.data(), 4) == 0x4D54726B /* MTrk */) ++found;
    }
    return {};
}

// The file's bytes, or why it cannot be the tune.
std::string read(const fs::path& file, std::uintmax_t size, std::vector<std::uint8_t>& bytes) {
    if (size > largestTune) return "larger than 16 MiB";
    std::ifstream in(file, std::ios::binary);
    if (!in) return "cannot be read";
    if (auto why = whyNotATune(in, size); !why.empty()) return why;
    bytes.resize(size);
    if (!in.seekg(0) || !in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(size)))
        return "cannot be read";
    return {};
}

} // namespace

TuneBytes TuneFiles::find(std::string_view name) {
    if (auto kept = kept_.find(name); kept != kept_.end()) return kept->second;

    std::error_code error;
    std::vector<fs::path> folders{fs::current_path(error)};
    folders.insert(folders.end(), folders_.begin(), folders_.end());
    std::string passedOver, lookedIn;
    for (const auto& folder : folders) {
        const fs::path file = folder / fs::path(name);
        lookedIn += (lookedIn.empty() ? "" : ", ") + folder.string();
        if (!fs::is_regular_file(file, error)) continue;
        std::vector<std::uint8_t> bytes;
        const std::string why = read(file, fs::file_size(file, error), bytes);
        if (why.empty()) {
            if (!passedOver.empty()) tell_("music: passed over " + passedOver + "; playing " + file.string());
            return kept_[std::string(name)] =
                       std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
        }
        passedOver += (passedOver.empty() ? "" : ", ") + file.string() + " (" + why + ")";
    }
    if (passedOver.empty())
        tell_("music: cannot find " + std::string(name) + " (looked in " + lookedIn + ")");
    else
        tell_("music: no playable " + std::string(name) + ": passed over " + passedOver);
    return {};
}

} // namespace pantrino
