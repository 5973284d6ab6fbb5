#include "tune_programs.h"

#include <array>
#include <set>

namespace pantrino {

namespace {

// What the tracks select and play, channel by channel.
struct Channels {
    std::array<std::set<MidiProgram>, 16> programs;
    std::array<Keys, 16> keys;
};

// One track's events, from its first byte to its end.
class TrackReader {
  public:
    TrackReader(const std::uint8_t* at, const std::uint8_t* end) : at_(at), end_(end) {}

    void addTo(Channels& found) {
        std::array<int, 16> bank{};
        std::array<bool, 16> programmed{};
        int status = 0; // running status: a channel message may leave out its status byte
        while (skipVarLength() && at_ < end_) {
            const int first = *at_;
            if (first == 0xFF) { // meta event: type, length, data
                ++at_;
                if (at_ == end_) return;
                ++at_;
                if (!skipData()) return;
                status = 0;
                continue;
            }
            if (first == 0xF0 || first == 0xF7) { // system exclusive: length, data
                ++at_;
                if (!skipData()) return;
                status = 0;
                continue;
            }
            if (first & 0x80) {
                status = first;
                ++at_;
            }
            if (status < 0x80 || status >= 0xF0) return; // not a channel message: nothing more to trust
            const int kind = status & 0xF0, channel = status & 0x0F;
            const long size = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
            if (end_ - at_ < size) return;
            // FluidSynth keeps channel 10 on its drum kits whatever bank it is asked for.
            if (kind == 0xB0 && at_[0] == 0 && channel != drumChannel) bank[channel] = at_[1];
            if (kind == 0xC0) {
                found.programs[channel].insert({channel == drumChannel ? 128 : bank[channel], at_[0]});
                programmed[channel] = true;
            }
            if (kind == 0x90 && at_[1] > 0) {
                found.keys[channel].set(at_[0] & 0x7F);
                // A note before any program plays what a reset gives the channel.
                if (!programmed[channel])
                    found.programs[channel].insert({channel == drumChannel ? 128 : 0, 0});
            }
            at_ += size;
        }
    }

  private:
    // A delta time or a length; false when the track ends inside it.
    bool readVarLength(std::uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4 && at_ < end_; ++i) {
            const int byte = *at_++;
            value = (value << 7) | static_cast<std::uint32_t>(byte & 0x7F);
            if (!(byte & 0x80)) return true;
        }
        return false;
    }
    bool skipVarLength() {
        std::uint32_t ignored;
        return readVarLength(ignored);
    }
    bool skipData() {
        std::uint32_t length;
        if (!readVarLength(length) || static_cast<std::uint32_t>(end_ - at_) < length) return false;
        at_ += length;
        return true;
    }

    const std::uint8_t* at_;
    const std::uint8_t* end_;
};

std::uint32_t bigEndian(const std::uint8_t* at) {
    return std::uint32_t{at[0]} << 24 | std::uint32_t{at[1]} << 16 | std::uint32_t{at[2]} << 8 | at[3];
}

} // namespace

InstrumentKeys instrumentsOf(const std::vector<std::uint8_t>& tune) {
    Channels found;
    const std::uint8_t* const end = tune.data() + tune.size();
    // The chunks after the header, each a type and a length; tracks are "MTrk", others are passed over.
    for (const std::uint8_t* at = tune.data(); end - at >= 8;) {
        const std::uint32_t type = bigEndian(at), length = bigEndian(at + 4);
        at += 8;
        const std::uint8_t* chunkEnd = static_cast<std::uint32_t>(end - at) < length ? end : at + length;
        if (type == 0x4D54726B /* MTrk */) TrackReader(at, chunkEnd).addTo(found);
        at = chunkEnd;
    }
    InstrumentKeys instruments;
    for (int channel = 0; channel < 16; ++channel)
        for (const auto& program : found.programs[channel])
            instruments[program] |= found.keys[channel];
    return instruments;
}

std::vector<MidiProgram> programsOf(const std::vector<std::uint8_t>& tune) {
    std::vector<MidiProgram> programs;
    for (const auto& [program, keys] : instrumentsOf(tune))
        programs.push_back(program);
    return programs;
}

} // namespace pantrino
