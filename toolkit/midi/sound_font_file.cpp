#include "sound_font_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <utility>

namespace pantrino {

namespace {

using namespace sf2;

// Larger than any General MIDI SoundFont's information or tables: anything bigger is not read.
constexpr std::uint32_t largestInfo = 1 << 20, largestTables = 64 << 20;
// A SoundFont holds three lists; a file of many more chunks (a sparse file reads as endless empty ones) is
// not walked to its end.
constexpr int mostChunks = 64;
// Every bank a tune can select times every program, and more than any General MIDI SoundFont holds: the
// presets of a file with more are not read.
constexpr std::size_t mostPresets = 129 * 128;

std::uint32_t littleEndian(const std::uint8_t* at) {
    return at[0] | std::uint32_t{at[1]} << 8 | std::uint32_t{at[2]} << 16 | std::uint32_t{at[3]} << 24;
}

bool isId(const std::uint8_t* at, const char (&id)[5]) {
    return std::memcmp(at, id, 4) == 0;
}

// A chunk's header: its id, the size of its data and where the data starts.
struct Chunk {
    std::array<std::uint8_t, 4> id;
    std::uint32_t size;
    std::uint64_t data;
};

// Why the tables do not hold together, or empty: a table of records, the last one its end; a bag's zones
// end where the next record's begin, and every index lies inside the table it points into.
std::string whyNotConsistent(const SoundFontTables& t) {
    const struct {
        const char* name;
        const std::vector<std::uint8_t>& table;
        std::size_t recordSize, least;
    } sized[] = {
        {"phdr", t.phdr, presetSize, 2}, {"pbag", t.pbag, bagSize, 1},  {"pmod", t.pmod, modSize, 1},
        {"pgen", t.pgen, genSize, 1},    {"inst", t.inst, instSize, 2}, {"ibag", t.ibag, bagSize, 1},
        {"imod", t.imod, modSize, 1},    {"igen", t.igen, genSize, 1},  {"shdr", t.shdr, sampleSize, 1}};
    for (const auto& [name, table, recordSize, least] : sized)
        if (table.size() % recordSize || table.size() / recordSize < least)
            return std::string("its ") + name + " table is not a whole number of records, ending one";
    if (t.phdr.size() / presetSize - 1 > mostPresets)
        return "more than " + std::to_string(mostPresets) + " presets";

    // Headers pointing into bags, bags pointing into generators and modulators.
    const auto indicesRise = [](const std::vector<std::uint8_t>& table, std::size_t recordSize,
                                std::size_t field, std::size_t limit) {
        unsigned last = 0;
        for (std::size_t at = 0; at < table.size(); at += recordSize) {
            const unsigned index = word(table, at + field);
            if (index < last || index >= limit) return false;
            last = index;
        }
        return true;
    };
    const auto count = [](const std::vector<std::uint8_t>& table, std::size_t recordSize) {
        return table.size() / recordSize;
    };
    if (!indicesRise(t.phdr, presetSize, presetBag, count(t.pbag, bagSize)) ||
        !indicesRise(t.pbag, bagSize, 0, count(t.pgen, genSize)) ||
        !indicesRise(t.pbag, bagSize, 2, count(t.pmod, modSize)) ||
        !indicesRise(t.inst, instSize, instBag, count(t.ibag, bagSize)) ||
        !indicesRise(t.ibag, bagSize, 0, count(t.igen, genSize)) ||
        !indicesRise(t.ibag, bagSize, 2, count(t.imod, modSize)))
        return "its tables point outside each other";

    // What the zones play: an instrument or a sample that is there (not the tables' end records).
    const auto pointsInside = [](const std::vector<std::uint8_t>& gens, int oper, std::size_t limit) {
        for (std::size_t at = 0; at < gens.size(); at += genSize)
            if (static_cast<int>(word(gens, at)) == oper && word(gens, at + 2) + 1 >= limit) return false;
        return true;
    };
    if (!pointsInside(t.pgen, instrument, count(t.inst, instSize)) ||
        !pointsInside(t.igen, sampleId, count(t.shdr, sampleSize)))
        return "a zone plays an instrument or sample it does not have";
    return {};
}

} // namespace

SoundFontFile::~SoundFontFile() {
    close(fd_);
}

bool readAt(int fd, std::uint64_t at, std::uint8_t* into, std::size_t size) {
    while (size > 0) {
        const ssize_t got = pread(fd, into, size, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        into += got;
        at += static_cast<std::uint64_t>(got);
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool SoundFontFile::read(std::uint64_t at, std::uint8_t* into, std::size_t size) const {
    return readAt(fd_, at, into, size);
}

std::unique_ptr<SoundFontFile> SoundFontFile::open(const std::filesystem::path& path, std::string& whyNot) {
    // Without O_NONBLOCK, opening a pipe would wait for a writer that may never come.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        whyNot = std::strerror(errno);
        return nullptr;
    }
    std::unique_ptr<SoundFontFile> file(new SoundFontFile(path, fd));
    struct stat status {};
    if (fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        whyNot = "not a file";
        return nullptr;
    }
    const auto fileSize = static_cast<std::uint64_t>(status.st_size);

    std::array<std::uint8_t, 12> riff{};
    if (!file->read(0, riff.data(), riff.size()) || !isId(riff.data(), "RIFF") ||
        !isId(riff.data() + 8, "sfbk")) {
        whyNot = "not a SoundFont 2 file";
        return nullptr;
    }
    const std::uint64_t end =
        std::min<std::uint64_t>(8 + std::uint64_t{littleEndian(riff.data() + 4)}, fileSize);

    // The chunks inside the file's own, each padded to an even size.
    const auto chunkAt = [&file, end](std::uint64_t at, Chunk& chunk) {
        std::array<std::uint8_t, 8> header{};
        if (at + 8 > end || !file->read(at, header.data(), header.size())) return false;
        std::memcpy(chunk.id.data(), header.data(), 4);
        chunk.size = littleEndian(header.data() + 4);
        chunk.data = at + 8;
        return chunk.data + chunk.size <= end;
    };
    const auto readData = [&file](const Chunk& chunk, std::vector<std::uint8_t>& into) {
        into.resize(chunk.size);
        return file->read(chunk.data, into.data(), into.size());
    };

    bool info = false, samples = false, tables = false;
    Chunk chunk{};
    int chunks = 0;
    for (std::uint64_t at = 12; chunkAt(at, chunk); at = chunk.data + chunk.size + (chunk.size & 1)) {
        if (++chunks > mostChunks) {
            whyNot = "not a SoundFont 2 file: more than " + std::to_string(mostChunks) + " chunks";
            return nullptr;
        }
        std::array<std::uint8_t, 4> kind{};
        if (!isId(chunk.id.data(), "LIST") || chunk.size < 4 || !file->read(chunk.data, kind.data(), 4))
            continue;
        if (isId(kind.data(), "INFO") && !info) {
            if (chunk.size > largestInfo) break;
            file->info_.resize(8 + chunk.size + (chunk.size & 1));
            info = file->read(at, file->info_.data(), 8 + chunk.size); // the header goes with its data
        } else if (isId(kind.data(), "sdta") && !samples) {
            file->samplesAt_ = at;
            file->samplesSize_ = 8 + std::uint64_t{chunk.size};
            samples = true;
        } else if (isId(kind.data(), "pdta") && !tables) {
            if (chunk.size > largestTables) break;
            SoundFontTables& t = file->tables_;
            const std::pair<const char*, std::vector<std::uint8_t>*> named[] = {
                {"phdr", &t.phdr}, {"pbag", &t.pbag}, {"pmod", &t.pmod}, {"pgen", &t.pgen}, {"inst", &t.inst},
                {"ibag", &t.ibag}, {"imod", &t.imod}, {"igen", &t.igen}, {"shdr", &t.shdr}};
            // The nine tables in this order, as the format lays them out.
            Chunk table{};
            std::uint64_t inside = chunk.data + 4;
            tables = true;
            for (const auto& [id, bytes] : named) {
                if (!chunkAt(inside, table) || table.data + table.size > chunk.data + chunk.size ||
                    std::memcmp(table.id.data(), id, 4) != 0 || !readData(table, *bytes)) {
                    tables = false;
                    break;
                }
                inside = table.data + table.size + (table.size & 1);
            }
            if (!tables) break;
        }
    }
    if (!info || !samples || !tables) {
        whyNot = "not a SoundFont 2 file: it lacks its information, samples or tables";
        return nullptr;
    }
    if (auto why = whyNotConsistent(file->tables_); !why.empty()) {
        whyNot = "not a usable SoundFont 2 file: " + why;
        return nullptr;
    }
    return file;
}

} // namespace pantrino
