#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "toolkit/files/regular_file.h"

namespace pantrino {

// The records of a SoundFont 2 file's preset and instrument tables, each table as its bytes.
struct SoundFontTables {
    std::vector<std::uint8_t> phdr, pbag, pmod, pgen, inst, ibag, imod, igen, shdr;
};

// A SoundFont 2 file as a subset of it needs it: where its tables lie, after its information and samples,
// and the tables, checked. The file stays open, for the rest to be read from it as it is wanted.
class SoundFontFile {
  public:
    // Null, with why, when the file cannot be read or is not a SoundFont 2 file whose tables hold together.
    static std::unique_ptr<SoundFontFile> open(const std::filesystem::path& path, std::string& whyNot);

    const std::filesystem::path& path() const { return path_; }
    // Where the "LIST" chunk of the tables starts, the last of the file that is read.
    std::uint64_t tablesAt() const { return tablesAt_; }
    const SoundFontTables& tables() const { return tables_; }
    bool read(std::uint64_t at, std::uint8_t* into, std::size_t size) const {
        return readAt(fd_.get(), at, into, size);
    }

  private:
    SoundFontFile(const std::filesystem::path& path, struct stat& status)
        : path_(path), fd_(openRegularFile(path, status)) {}

    std::filesystem::path path_;
    Descriptor fd_;
    std::uint64_t tablesAt_ = 0;
    SoundFontTables tables_;
};

// The sizes of the tables' records, and where their fields lie.
namespace sf2 {
inline constexpr std::size_t presetSize = 38, bagSize = 4, modSize = 10, genSize = 4, instSize = 22,
                             sampleSize = 46;
inline constexpr std::size_t presetNumber = 20, presetBank = 22, presetBag = 24, instBag = 20;
// Generators the subset reads: the zone's keys, and what the zone plays.
inline constexpr int keyRange = 43, instrument = 41, sampleId = 53;

// The tables in the order of their chunks in the "pdta" list, each with its records' size and the fewest
// records it holds (the last one only ends the others).
using Tables = SoundFontTables;
struct TableChunk {
    const char* id;
    std::vector<std::uint8_t> Tables::*bytes;
    std::size_t recordSize, least;
};
inline constexpr TableChunk tableChunks[] = {
    {"phdr", &Tables::phdr, presetSize, 2}, {"pbag", &Tables::pbag, bagSize, 1},
    {"pmod", &Tables::pmod, modSize, 1},    {"pgen", &Tables::pgen, genSize, 1},
    {"inst", &Tables::inst, instSize, 2},   {"ibag", &Tables::ibag, bagSize, 1},
    {"imod", &Tables::imod, modSize, 1},    {"igen", &Tables::igen, genSize, 1},
    {"shdr", &Tables::shdr, sampleSize, 1}};

// A level of the tables: headers (presets or instruments), each owning the bags up to the next one's, each
// bag owning the generators and modulators up to the next bag's; the generator `target` names what a zone
// plays, a record of the table `played`.
struct Level {
    std::vector<std::uint8_t> Tables::*headers, Tables::*bags, Tables::*mods, Tables::*gens, Tables::*played;
    std::size_t headerSize, bagField, playedSize;
    unsigned target;
};
inline constexpr Level presetLevel{&Tables::phdr, &Tables::pbag, &Tables::pmod, &Tables::pgen, &Tables::inst,
                                   presetSize,    presetBag,     instSize,      instrument};
inline constexpr Level instrumentLevel{&Tables::inst, &Tables::ibag, &Tables::imod,
                                       &Tables::igen, &Tables::shdr, instSize,
                                       instBag,       sampleSize,    sampleId};

inline unsigned word(const std::vector<std::uint8_t>& table, std::size_t at) {
    return table[at] | unsigned{table[at + 1]} << 8;
}
inline void setWord(std::vector<std::uint8_t>& table, std::size_t at, unsigned value) {
    table[at] = static_cast<std::uint8_t>(value);
    table[at + 1] = static_cast<std::uint8_t>(value >> 8);
}
} // namespace sf2

} // namespace pantrino
