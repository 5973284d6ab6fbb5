/*
 * Writes a small SoundFont 2 file in memory from a plain description of its presets, instruments
 * and samples. One pass over the presets and one over the instruments append records to byte
 * tables, which are then closed by end records, wrapped as chunks and joined into one RIFF file.
 * The tables refer to each other by record number, taken from a table's length at that moment, so
 * the order in which they grow matters. Indices are written without a check, which lets a test
 * describe a file that points past its own tables.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pantrino::testing {

// A zone of a preset or an instrument: the keys it answers (all when none are given), what it plays (an
// instrument for a preset's zone, a sample for an instrument's; none for a global zone), and further
// generators and modulators, each given by its operator and amount.
struct TestZone {
    std::optional<std::pair<int, int>> keys{};
    // Counts from 0 in TestSoundFont's instruments or its samples. At -1 no such generator is
    // written.
    int plays = -1;
    // The low 16 bits of an amount are kept, so a negative one is stored in two's complement:
    // -1200 becomes 0xFB50.
    std::vector<std::pair<int, int>> generators{};
    int modulators = 0;
};

// A preset or an instrument. An instrument has no number of its own: zones refer to it by its
// place in the list.
struct TestHeader {
    std::string name;
    int bank = 0, program = 0; // presets only
    std::vector<TestZone> zones;
};

// A small SoundFont 2 file's bytes: its presets, its instruments, and samples of 100 points each, looped
// from the 10th to the 90th: a square wave that turns every `halfWave` points, the n-th sample n times as
// loud as the first.
struct TestSoundFont {
    std::vector<TestHeader> presets, instruments;
    int samples = 8;
    // Divides the point's index, so it must not be 0. At 5 the wave repeats every 10 points.
    int halfWave = 1;
    // Grows with the sample's number, and the loudest must fit 16 signed bits: at 15000 a third
    // sample would need 45000, past 32767.
    int loudness = 100;

    std::vector<std::uint8_t> bytes() const {
        const std::vector<std::uint8_t> info =
            list("INFO", {chunk("ifil", {2, 0, 1, 0}), chunk("INAM", text("Test", 6))});
        std::vector<std::uint8_t> points;
        for (int s = 0; s < samples; ++s)
            for (int i = 0; i < 146; ++i) { // 100 points, then the 46 zero points every sample is followed by
                const int value = i < 100 ? (s + 1) * loudness * (i / halfWave % 2 ? 1 : -1) : 0;
                points.push_back(static_cast<std::uint8_t>(value));
                points.push_back(static_cast<std::uint8_t>(value >> 8));
            }
        const std::vector<std::uint8_t> sdta = list("sdta", {chunk("smpl", points)});

        std::vector<std::uint8_t> phdr, pbag, pmod, pgen, inst, ibag, imod, igen, shdr;
        // Appends one header's zones. `target` is the operator that names what a zone plays: 41
        // for an instrument, 53 for a sample.
        const auto zones = [](const TestHeader& header, int target, std::vector<std::uint8_t>& bag,
                              std::vector<std::uint8_t>& mod, std::vector<std::uint8_t>& gen) {
            for (const auto& zone : header.zones) {
                // A zone starts at the records its bag names and ends where the next bag's start,
                // so both numbers are taken before the zone adds its own. They count records, of 4
                // and 10 bytes, not bytes.
                put16(bag, gen.size() / 4);
                put16(bag, mod.size() / 10);
                // The format wants a key range first in its zone, low key in the low byte.
                if (zone.keys) {
                    put16(gen, 43);
                    gen.push_back(static_cast<std::uint8_t>(zone.keys->first));
                    gen.push_back(static_cast<std::uint8_t>(zone.keys->second));
                }
                for (const auto& [oper, amount] : zone.generators) {
                    put16(gen, static_cast<unsigned>(oper));
                    put16(gen, static_cast<unsigned>(amount));
                }
                // This generator must be the zone's last: SoundFont readers ignore those that
                // follow it.
                if (zone.plays >= 0) {
                    put16(gen, static_cast<unsigned>(target));
                    put16(gen, static_cast<unsigned>(zone.plays));
                }
                // Five 16-bit fields make a 10-byte record. The third is the amount, m + 1, so two
                // modulators carry 1 and 2 and can be told apart when read back.
                for (int m = 0; m < zone.modulators;
                     ++m) // the velocity to the filter's cut-off, at strength m
                    for (unsigned field : {2u, 8u, static_cast<unsigned>(m + 1), 0u, 0u})
                        put16(mod, field);
            }
        };
        for (const auto& preset : presets) {
            const auto header = text(preset.name, 20);
            phdr.insert(phdr.end(), header.begin(), header.end());
            put16(phdr, static_cast<unsigned>(preset.program));
            put16(phdr, static_cast<unsigned>(preset.bank));
            // The preset's first zone, so this must come before zones() lengthens the table.
            put16(phdr, pbag.size() / 4);
            phdr.resize(phdr.size() + 12);
            zones(preset, 41, pbag, pmod, pgen);
        }
        // The closing record has the size of a preset's, 38 bytes, and its zone number marks where
        // the last preset's zones end.
        const auto end = text("EOP", 20);
        phdr.insert(phdr.end(), end.begin(), end.end());
        phdr.resize(phdr.size() + 4);
        put16(phdr, pbag.size() / 4);
        phdr.resize(phdr.size() + 12);
        for (const auto& instrument : instruments) {
            const auto header = text(instrument.name, 20);
            inst.insert(inst.end(), header.begin(), header.end());
            put16(inst, ibag.size() / 4);
            zones(instrument, 53, ibag, imod, igen);
        }
        const auto endInst = text("EOI", 20);
        inst.insert(inst.end(), endInst.begin(), endInst.end());
        put16(inst, ibag.size() / 4);
        // The closing bags end the last zones, so they are written before the end records below
        // lengthen the generator and modulator tables.
        for (auto* bag : {&pbag, &ibag}) {
            put16(*bag, (bag == &pbag ? pgen : igen).size() / 4);
            put16(*bag, (bag == &pbag ? pmod : imod).size() / 10);
        }
        for (auto* table : {&pgen, &igen})
            table->resize(table->size() + 4);
        for (auto* table : {&pmod, &imod})
            table->resize(table->size() + 10);
        // One turn more than there are samples, for the closing record.
        for (int s = 0; s <= samples; ++s) {
            const auto name = text(s < samples ? "sample" + std::to_string(s) : "EOS", 20);
            shdr.insert(shdr.end(), name.begin(), name.end());
            // Positions count points, not bytes: sample 2 starts at 292, ends at 392 and loops
            // from 302 to 382.
            const unsigned start = s < samples ? static_cast<unsigned>(s) * 146 : 0;
            for (unsigned field : {start, start + 100, start + 10, start + 90, s < samples ? 44100u : 0u}) {
                put16(shdr, field & 0xFFFF);
                put16(shdr, field >> 16);
            }
            shdr.insert(shdr.end(), {60, 0, 0, 0, s < samples ? std::uint8_t{1} : std::uint8_t{0}, 0});
        }
        const std::vector<std::uint8_t> pdta =
            list("pdta", {chunk("phdr", phdr), chunk("pbag", pbag), chunk("pmod", pmod), chunk("pgen", pgen),
                          chunk("inst", inst), chunk("ibag", ibag), chunk("imod", imod), chunk("igen", igen),
                          chunk("shdr", shdr)});
        std::vector<std::uint8_t> body{'s', 'f', 'b', 'k'};
        for (const std::vector<std::uint8_t>* part : {&info, &sdta, &pdta})
            body.insert(body.end(), part->begin(), part->end());
        return chunk("RIFF", body);
    }

    static void put16(std::vector<std::uint8_t>& to, std::size_t value) {
        to.push_back(static_cast<std::uint8_t>(value));
        to.push_back(static_cast<std::uint8_t>(value >> 8));
    }
    static std::vector<std::uint8_t> text(const std::string& s, std::size_t size) {
        std::vector<std::uint8_t> bytes(s.begin(), s.end());
        bytes.resize(size);
        return bytes;
    }
    // The size leaves out the pad byte that keeps chunks at even offsets: 3 bytes of data give a
    // size of 3 and 12 bytes in all.
    static std::vector<std::uint8_t> chunk(const char* id, const std::vector<std::uint8_t>& data) {
        std::vector<std::uint8_t> bytes(id, id + 4);
        for (int shift = 0; shift < 32; shift += 8)
            bytes.push_back(static_cast<std::uint8_t>(data.size() >> shift));
        bytes.insert(bytes.end(), data.begin(), data.end());
        if (data.size() % 2) bytes.push_back(0);
        return bytes;
    }
    static std::vector<std::uint8_t> list(const char* kind,
                                          const std::vector<std::vector<std::uint8_t>>& chunks) {
        std::vector<std::uint8_t> data(kind, kind + 4);
        for (const auto& c : chunks)
            data.insert(data.end(), c.begin(), c.end());
        return chunk("LIST", data);
    }
};

} // namespace pantrino::testing
