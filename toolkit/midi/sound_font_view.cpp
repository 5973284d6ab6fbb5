#include "sound_font_view.h"

#include <algorithm>
#include <cstring>
#include <set>

#include "music_constants.h"

namespace pantrino {

namespace {

using namespace sf2;

// The headers kept, in the order they are written, each with the keys that reach it.
using Kept = std::vector<std::pair<std::size_t, Keys>>;

void put(std::vector<std::uint8_t>& to, std::size_t value) {
    to.push_back(static_cast<std::uint8_t>(value));
    to.push_back(static_cast<std::uint8_t>(value >> 8));
}
void appendChunk(std::vector<std::uint8_t>& to, const char* id, const std::vector<std::uint8_t>& data) {
    to.insert(to.end(), id, id + 4);
    put(to, data.size());
    put(to, data.size() >> 16);
    to.insert(to.end(), data.begin(), data.end());
}
// Appends the records from `first` up to `end` of a table.
void append(std::vector<std::uint8_t>& to, const std::vector<std::uint8_t>& table, std::size_t first,
            std::size_t end, std::size_t recordSize) {
    to.insert(to.end(), table.begin() + static_cast<long>(first * recordSize),
              table.begin() + static_cast<long>(end * recordSize));
}

// The keys a zone of these generators answers: its key range when it leads them, else every key (so a
// range the zone might take from elsewhere never leaves a key out).
Keys keysOf(const std::vector<std::uint8_t>& gens, std::size_t first, std::size_t end) {
    Keys keys;
    const std::size_t at = first * genSize;
    if (first == end || word(gens, at) != keyRange || gens[at + 2] > gens[at + 3] || gens[at + 3] > 127)
        return keys.set();
    for (unsigned key = gens[at + 2]; key <= gens[at + 3]; ++key)
        keys.set(key);
    return keys;
}

// Writes the headers kept of a level, each with its zones the keys can sound: its global zone (a first
// zone that plays nothing) and every zone playing something that one of the keys falls in. What a zone
// plays is its first generator of the kind, as FluidSynth reads it; when `played` is given, it gathers
// what the zones play, each renumbered by its place there.
void write(const SoundFontTables& font, const Level& level, const Kept& kept, SoundFontTables& subset,
           Kept* played) {
    const auto &headers = font.*level.headers, &bags = font.*level.bags, &gens = font.*level.gens,
               &mods = font.*level.mods;
    auto &myHeaders = subset.*level.headers, &myBags = subset.*level.bags, &myGens = subset.*level.gens;
    const auto firstBag = [&](std::size_t header) {
        return word(headers, header * level.headerSize + level.bagField);
    };
    const auto firstGen = [&](std::size_t bag) { return word(bags, bag * bagSize); };
    const auto firstMod = [&](std::size_t bag) { return word(bags, bag * bagSize + 2); };
    // A header as it is, but for its first bag: the next one written.
    const auto addHeader = [&](std::size_t header) {
        append(myHeaders, headers, header, header + 1, level.headerSize);
        setWord(myHeaders, myHeaders.size() - level.headerSize + level.bagField, myBags.size() / bagSize);
    };
    const auto addBag = [&](std::size_t gen, std::size_t genEnd, std::size_t mod, std::size_t modEnd) {
        put(myBags, myGens.size() / genSize);
        put(myBags, (subset.*level.mods).size() / modSize);
        append(myGens, gens, gen, genEnd, genSize);
        append(subset.*level.mods, mods, mod, modEnd, modSize);
    };
    for (const auto& [header, keys] : kept) {
        addHeader(header);
        for (std::size_t bag = firstBag(header); bag < firstBag(header + 1); ++bag) {
            const std::size_t gen = firstGen(bag), genEnd = firstGen(bag + 1), mine = myGens.size();
            std::size_t plays = gen;
            while (plays < genEnd && word(gens, plays * genSize) != level.target)
                ++plays;
            const Keys sounded = keys & keysOf(gens, gen, genEnd);
            if (plays == genEnd ? bag != firstBag(header) : sounded.none()) continue;
            addBag(gen, genEnd, firstMod(bag), firstMod(bag + 1));
            if (!played || plays == genEnd) continue;
            const std::size_t what = word(gens, plays * genSize + 2);
            auto at = std::find_if(played->begin(), played->end(),
                                   [what](const auto& p) { return p.first == what; });
            if (at == played->end()) at = played->insert(at, {what, Keys{}});
            at->second |= sounded;
            for (std::size_t g = mine; g < myGens.size(); g += genSize)
                if (word(myGens, g) == level.target)
                    setWord(myGens, g + 2, static_cast<unsigned>(at - played->begin()));
        }
    }
    // Each table's closing record, from the SoundFont's own.
    const std::size_t lastGen = gens.size() / genSize - 1, lastMod = mods.size() / modSize - 1;
    addHeader(headers.size() / level.headerSize - 1);
    addBag(lastGen, lastGen + 1, lastMod, lastMod + 1);
}

} // namespace

SoundFontSubset subsetFor(const SoundFontTables& font, const InstrumentKeys& tune) {
    const auto programOf = [&font](std::size_t preset) {
        return MidiProgram{static_cast<int>(word(font.phdr, preset * presetSize + presetBank)),
                           static_cast<int>(word(font.phdr, preset * presetSize + presetNumber))};
    };
    // Every preset of each bank and number: a SoundFont may repeat one.
    std::multimap<MidiProgram, std::size_t> byProgram;
    for (std::size_t preset = 0; preset + 1 < font.phdr.size() / presetSize; ++preset)
        byProgram.emplace(programOf(preset), preset);
    // The keys each preset may play, after FluidSynth's substitutions for what the SoundFont lacks.
    std::map<std::size_t, Keys> presetKeys;
    for (const auto& [program, keys] : tune) {
        const bool drums = program.bank == drumBank;
        const MidiProgram choices[] = {program,
                                       drums ? MidiProgram{drumBank, 0} : MidiProgram{0, program.program},
                                       drums ? MidiProgram{drumBank, 0} : MidiProgram{0, 0}};
        for (const MidiProgram& choice : choices) {
            const auto [first, end] = byProgram.equal_range(choice);
            for (auto at = first; at != end; ++at)
                presetKeys[at->second] |= keys;
            if (first != end) break;
        }
    }

    SoundFontTables tables;
    tables.shdr = font.shdr;
    Kept instruments;
    write(font, presetLevel, Kept(presetKeys.begin(), presetKeys.end()), tables, &instruments);
    write(font, instrumentLevel, instruments, tables, nullptr);
    SoundFontSubset subset;
    std::vector<std::uint8_t> list{'p', 'd', 't', 'a'};
    for (const auto& chunk : tableChunks)
        appendChunk(list, chunk.id, tables.*chunk.bytes);
    appendChunk(subset.tables, "LIST", list);
    std::set<MidiProgram> programs;
    for (const auto& [preset, keys] : presetKeys)
        programs.insert(programOf(preset));
    subset.presets.assign(programs.begin(), programs.end());
    return subset;
}

bool SoundFontView::read(std::uint64_t at, std::uint8_t* into, std::size_t size) const {
    if (at > this->size() || size > this->size() - at) return false;
    // The file's own bytes up to its tables, but for the size in its header (bytes 4 to 7), then the
    // subset's tables.
    const std::uint64_t tablesAt = file_.tablesAt();
    const auto own =
        static_cast<std::size_t>(at < tablesAt ? std::min<std::uint64_t>(size, tablesAt - at) : 0);
    if (!file_.read(at, into, own)) return false;
    for (std::uint64_t i = std::max<std::uint64_t>(at, 4); i < std::min<std::uint64_t>(at + own, 8); ++i)
        into[i - at] = static_cast<std::uint8_t>((this->size() - 8) >> 8 * (i - 4));
    if (own < size) std::memcpy(into + own, subset_.tables.data() + (at + own - tablesAt), size - own);
    return true;
}

} // namespace pantrino
