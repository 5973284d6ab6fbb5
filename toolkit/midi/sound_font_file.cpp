#include "sound_font_file.h"

#include <cerrno>
#include <cstring>

namespace pantrino {

namespace {

using namespace sf2;

// Larger than any General MIDI SoundFont's tables: bigger ones are not read.
constexpr std::uint32_t largestTables = 64 << 20;
// A SoundFont holds three lists; a file of many more chunks (a sparse file reads as endless empty ones) is
// not walked to its end.
constexpr int mostChunks = 64;
// Every bank a tune can select times every program, and more than any General MIDI SoundFont holds: the
// presets of a file with more are not read.
constexpr std::size_t mostPresets = 129 * 128;

std::uint32_t littleEndian(const std::uint8_t* at) {
    return at[0] | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24;
}

// Calls `visit(id, data, size)` with each chunk from `at` to `end`, each padded to an even size, until it
// returns false or a chunk does not fit; false after more chunks than a SoundFont holds.
template <typename Visit>
bool walkChunks(const SoundFontFile& file, std::uint64_t at, std::uint64_t end, Visit&& visit) {
    std::uint8_t header[8];
    for (int chunks = 0; at + 8 <= end && file.read(at, header, 8); ++chunks) {
        const std::uint32_t size = littleEndian(header + 4);
        if (chunks == mostChunks) return false;
        if (at + 8 + size > end || !visit(header, at + 8, size)) break;
        at += 8 + std::uint64_t{size} + (size & 1);
    }
    return true;
}

// Why the tables do not hold together, or empty: each a whole number of records, the last one its end; a
// header's bags, a bag's generators and modulators start no earlier than the last one's and inside their
// tables, and what a zone plays is there.
std::string whyNotConsistent(const SoundFontTables& t) {
    for (const auto& [id, bytes, recordSize, least] : tableChunks)
        if ((t.*bytes).size() % recordSize || (t.*bytes).size() / recordSize < least)
            return std::string("its ") + id + " table is not a whole number of records, ending one";
    if (t.phdr.size() / presetSize - 1 > mostPresets)
        return "more than " + std::to_string(mostPresets) + " presets";
    const auto rise = [](const std::vector<std::uint8_t>& table, std::size_t recordSize, std::size_t field,
                         std::size_t limit) {
        for (std::size_t at = 0, last = 0; at < table.size();
             last = word(table, at + field), at += recordSize)
            if (word(table, at + field) < last || word(table, at + field) >= limit) return false;
        return true;
    };
    for (const Level& level : {presetLevel, instrumentLevel}) {
        const auto &bags = t.*level.bags, &gens = t.*level.gens;
        if (!rise(t.*level.headers, level.headerSize, level.bagField, bags.size() / bagSize) ||
            !rise(bags, bagSize, 0, gens.size() / genSize) ||
            !rise(bags, bagSize, 2, (t.*level.mods).size() / modSize))
            return "its tables point outside each other";
        // An instrument or a sample, not the table's end record.
        for (std::size_t at = 0; at < gens.size(); at += genSize)
            if (word(gens, at) == level.target &&
                word(gens, at + 2) + 1 >= (t.*level.played).size() / level.playedSize)
                return "a zone plays an instrument or sample it does not have";
    }
    return {};
}

} // namespace

std::unique_ptr<SoundFontFile> SoundFontFile::open(const std::filesystem::path& path, std::string& whyNot) {
    struct stat status {};
    std::unique_ptr<SoundFontFile> file(new SoundFontFile(path, status));
    if (file->fd_.get() < 0) return whyNot = errno == ENXIO ? "not a file" : std::strerror(errno), nullptr;
    std::uint8_t riff[12];
    if (!file->read(0, riff, 12) || std::memcmp(riff, "RIFF", 4) != 0 ||
        std::memcmp(riff + 8, "sfbk", 4) != 0)
        return whyNot = "not a SoundFont 2 file", nullptr;
    const std::uint64_t end = std::min<std::uint64_t>(8 + std::uint64_t{littleEndian(riff + 4)},
                                                      static_cast<std::uint64_t>(status.st_size));

    // The lists of the information and the samples, then that of the tables, their nine chunks in order;
    // other chunks are passed over, and none after the tables is read.
    bool info = false, samples = false;
    std::size_t tables = 0;
    const bool walked =
        walkChunks(*file, 12, end, [&](const std::uint8_t* id, std::uint64_t at, std::uint32_t size) {
            std::uint8_t kind[4];
            if (std::memcmp(id, "LIST", 4) != 0 || size < 4 || !file->read(at, kind, 4)) return true;
            info |= std::memcmp(kind, "INFO", 4) == 0;
            samples |= std::memcmp(kind, "sdta", 4) == 0;
            if (std::memcmp(kind, "pdta", 4) != 0) return true;
            file->tablesAt_ = at - 8;
            if (size <= largestTables)
                walkChunks(*file, at + 4, at + size,
                           [&](const std::uint8_t* table, std::uint64_t data, std::uint32_t bytes) {
                               auto& into = file->tables_.*tableChunks[tables].bytes;
                               if (std::memcmp(table, tableChunks[tables].id, 4) != 0) return false;
                               into.resize(bytes);
                               return file->read(data, into.data(), bytes) &&
                                      ++tables < std::size(tableChunks);
                           });
            return false;
        });
    if (!walked)
        return whyNot = "not a SoundFont 2 file: more than " + std::to_string(mostChunks) + " chunks",
               nullptr;
    if (!info || !samples || tables != std::size(tableChunks))
        return whyNot = "not a SoundFont 2 file: it lacks its information, samples or tables", nullptr;
    if (auto why = whyNotConsistent(file->tables_); !why.empty())
        return whyNot = "not a usable SoundFont 2 file: " + why, nullptr;
    return file;
}

} // namespace pantrino
