#include "sound_font_subset.h"

#include <algorithm>
#include <map>
#include <set>

namespace pantrino {

namespace {

using namespace sf2;

constexpr int drumBank = 128;

// A table of headers (presets or instruments), each owning the bags up to the next one's, each bag owning
// the generators and modulators up to the next bag's.
struct Level {
    const std::vector<std::uint8_t>& headers;
    std::size_t headerSize, bagField;
    const std::vector<std::uint8_t>&bags, &mods, &gens;
    int target; // the generator naming what a zone plays: an instrument, or a sample

    std::size_t count() const { return headers.size() / headerSize - 1; } // the last record only ends them
    std::size_t firstBag(std::size_t header) const { return word(headers, header * headerSize + bagField); }
    std::size_t firstGen(std::size_t bag) const { return word(bags, bag * bagSize); }
    std::size_t firstMod(std::size_t bag) const { return word(bags, bag * bagSize + 2); }

    // What a zone plays, or -1 for none: its first generator of that kind, as FluidSynth reads it.
    int playedBy(std::size_t bag) const {
        for (std::size_t g = firstGen(bag); g < firstGen(bag + 1); ++g)
            if (static_cast<int>(word(gens, g * genSize)) == target)
                return static_cast<int>(word(gens, g * genSize + 2));
        return -1;
    }
    // The keys a zone answers: its key range when it leads the zone's generators, else every key (so a
    // range the zone might take from elsewhere never leaves a key out).
    Keys keysOf(std::size_t bag) const {
        Keys keys;
        keys.set();
        const std::size_t g = firstGen(bag);
        if (g == firstGen(bag + 1) || static_cast<int>(word(gens, g * genSize)) != keyRange) return keys;
        const unsigned low = gens[g * genSize + 2], high = gens[g * genSize + 3];
        if (low > high || high > 127) return keys;
        keys.reset();
        for (unsigned key = low; key <= high; ++key)
            keys.set(key);
        return keys;
    }
};

// The tables being written: for each header kept, its zones kept, each with its generators and modulators.
struct Writer {
    std::vector<std::uint8_t> headers, bags, mods, gens;

    void addHeader(const Level& from, std::size_t header) {
        const auto at = from.headers.begin() + static_cast<long>(header * from.headerSize);
        const std::size_t mine = headers.size();
        headers.insert(headers.end(), at, at + static_cast<long>(from.headerSize));
        setWord(headers, mine + from.bagField, static_cast<unsigned>(bags.size() / bagSize));
    }
    // A zone as it is, but for what it plays, renumbered when given.
    void addZone(const Level& from, std::size_t bag, int plays = -1) {
        bags.resize(bags.size() + bagSize);
        setWord(bags, bags.size() - bagSize, static_cast<unsigned>(gens.size() / genSize));
        setWord(bags, bags.size() - bagSize + 2, static_cast<unsigned>(mods.size() / modSize));
        for (std::size_t g = from.firstGen(bag); g < from.firstGen(bag + 1); ++g) {
            const std::size_t mine = gens.size();
            gens.insert(gens.end(), from.gens.begin() + static_cast<long>(g * genSize),
                        from.gens.begin() + static_cast<long>((g + 1) * genSize));
            if (plays >= 0 && static_cast<int>(word(gens, mine)) == from.target)
                setWord(gens, mine + 2, static_cast<unsigned>(plays));
        }
        mods.insert(mods.end(), from.mods.begin() + static_cast<long>(from.firstMod(bag) * modSize),
                    from.mods.begin() + static_cast<long>(from.firstMod(bag + 1) * modSize));
    }
    // Each table's closing record, from the SoundFont's own.
    void end(const Level& from) {
        addHeader(from, from.count());
        bags.resize(bags.size() + bagSize);
        setWord(bags, bags.size() - bagSize, static_cast<unsigned>(gens.size() / genSize));
        setWord(bags, bags.size() - bagSize + 2, static_cast<unsigned>(mods.size() / modSize));
        gens.insert(gens.end(), from.gens.end() - genSize, from.gens.end());
        mods.insert(mods.end(), from.mods.end() - modSize, from.mods.end());
    }
};

// The zones of a header that can sound with these keys: the first, when it plays nothing, as the header's
// global zone, and every zone playing something that one of the keys falls in.
template <typename Keep> void forEachZone(const Level& level, std::size_t header, Keep&& keep) {
    const std::size_t first = level.firstBag(header), last = level.firstBag(header + 1);
    for (std::size_t bag = first; bag < last; ++bag) {
        const int plays = level.playedBy(bag);
        if (plays < 0) {
            if (bag == first) keep(bag, plays);
            continue;
        }
        keep(bag, plays);
    }
}

void appendChunk(std::vector<std::uint8_t>& to, const char* id, const std::vector<std::uint8_t>& data) {
    to.insert(to.end(), id, id + 4);
    const auto size = static_cast<std::uint32_t>(data.size());
    for (int shift = 0; shift < 32; shift += 8)
        to.push_back(static_cast<std::uint8_t>(size >> shift));
    to.insert(to.end(), data.begin(), data.end());
}

} // namespace

SoundFontSubset subsetFor(const SoundFontTables& font, const InstrumentKeys& tune) {
    const Level presets{font.phdr, presetSize, presetBag, font.pbag, font.pmod, font.pgen, instrument};
    const Level instruments{font.inst, instSize, instBag, font.ibag, font.imod, font.igen, sampleId};

    // Every preset of each bank and number (a SoundFont may repeat one), in the file's order.
    std::map<MidiProgram, std::vector<std::size_t>> byProgram;
    for (std::size_t p = 0; p < presets.count(); ++p)
        byProgram[{static_cast<int>(word(font.phdr, p * presetSize + presetBank)),
                   static_cast<int>(word(font.phdr, p * presetSize + presetNumber))}]
            .push_back(p);
    const auto found = [&byProgram](MidiProgram program) {
        const auto at = byProgram.find(program);
        return at == byProgram.end() ? nullptr : &at->second;
    };

    // The keys each preset may play, after FluidSynth's substitutions for what the SoundFont lacks.
    std::map<std::size_t, Keys> presetKeys;
    for (const auto& [program, keys] : tune) {
        const std::vector<std::size_t>* chosen = found(program);
        if (!chosen && program.bank == drumBank) chosen = found({drumBank, 0});
        if (!chosen && program.bank != drumBank) chosen = found({0, program.program});
        if (!chosen && program.bank != drumBank) chosen = found({0, 0});
        if (chosen)
            for (std::size_t p : *chosen)
                presetKeys[p] |= keys;
    }

    // The keys that reach each instrument through the zones kept.
    std::map<int, Keys> instrumentKeys;
    for (const auto& [p, keys] : presetKeys)
        forEachZone(presets, p, [&](std::size_t bag, int plays) {
            if (plays >= 0 && (keys & presets.keysOf(bag)).any())
                instrumentKeys[plays] |= keys & presets.keysOf(bag);
        });
    std::map<int, int> renumbered;
    for (const auto& [i, keys] : instrumentKeys)
        renumbered.emplace(i, static_cast<int>(renumbered.size()));

    SoundFontSubset subset;
    Writer p, i;
    std::set<MidiProgram> kept;
    for (const auto& [preset, keys] : presetKeys) {
        p.addHeader(presets, preset);
        forEachZone(presets, preset, [&](std::size_t bag, int plays) {
            if (plays < 0)
                p.addZone(presets, bag);
            else if ((keys & presets.keysOf(bag)).any())
                p.addZone(presets, bag, renumbered.at(plays));
        });
        kept.insert({static_cast<int>(word(font.phdr, preset * presetSize + presetBank)),
                     static_cast<int>(word(font.phdr, preset * presetSize + presetNumber))});
    }
    p.end(presets);
    for (const auto& [instrument, keys] : instrumentKeys) {
        i.addHeader(instruments, static_cast<std::size_t>(instrument));
        forEachZone(instruments, static_cast<std::size_t>(instrument), [&](std::size_t bag, int plays) {
            if (plays < 0 || (keys & instruments.keysOf(bag)).any()) i.addZone(instruments, bag);
        });
    }
    i.end(instruments);

    std::vector<std::uint8_t> data{'p', 'd', 't', 'a'};
    appendChunk(data, "phdr", p.headers);
    appendChunk(data, "pbag", p.bags);
    appendChunk(data, "pmod", p.mods);
    appendChunk(data, "pgen", p.gens);
    appendChunk(data, "inst", i.headers);
    appendChunk(data, "ibag", i.bags);
    appendChunk(data, "imod", i.mods);
    appendChunk(data, "igen", i.gens);
    appendChunk(data, "shdr", font.shdr);
    appendChunk(subset.tables, "LIST", data);
    subset.presets.assign(kept.begin(), kept.end());
    return subset;
}

} // namespace pantrino
