/*
 * Checks a Standard MIDI File from header to last track and works out how long it plays.
 * summarizeMidiFile reads the header, then hands each track chunk to readTrack, which checks the
 * events, reports the track's last tick and adds its tempo changes to one list shared by all
 * tracks. Only when every track is read does secondsUntil turn the latest tick into seconds, since
 * a tempo change in one track governs the others too. All reading goes through Reader, and the
 * first failed read ends the whole attempt with an empty result.
 */
#include "midi_file.h"

#include <algorithm>
#include <string_view>
#include <vector>

namespace pantrino {

namespace {

constexpr std::uint32_t defaultMicrosPerQuarter =
    500000; // 120 beats a minute until a tempo event says otherwise
constexpr std::uint8_t metaEvent = 0xFF;
constexpr std::uint8_t metaTempo = 0x51;
constexpr std::uint8_t metaEndOfTrack = 0x2F;

struct TempoChange {
    std::uint64_t tick;
    std::uint32_t microsPerQuarter;
};

// Big-endian reads that fail instead of running past the end.
class Reader {
public:
    explicit Reader(std::span<const std::uint8_t> bytes) : bytes_(bytes) {}

    bool atEnd() const { return pos_ >= bytes_.size(); }
    // Cannot wrap below zero, because no method moves pos_ past the end. The other methods compare
    // against this rather than adding to pos_, so a huge count from the file cannot overflow the
    // check.
    std::size_t left() const { return bytes_.size() - pos_; }

    bool byte(std::uint8_t& out) {
        if (atEnd()) return false;
        out = bytes_[pos_++];
        return true;
    }
    bool peek(std::uint8_t& out) const {
        if (atEnd()) return false;
        out = bytes_[pos_];
        return true;
    }
    bool number(int size, std::uint32_t& out) {
        if (left() < static_cast<std::size_t>(size)) return false;
        out = 0;
        for (int i = 0; i < size; ++i)
            out = out << 8 | bytes_[pos_++];
        return true;
    }
    // A variable-length quantity: at most four bytes of seven bits.
    bool varLength(std::uint32_t& out) {
        out = 0;
        for (int i = 0; i < 4; ++i) {
            std::uint8_t b = 0;
            if (!byte(b)) return false;
            // The high bit says that another byte follows. The bytes 83 60 give 3, then 3 * 128 +
            // 96 = 480.
            out = out << 7 | (b & 0x7F);
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool tag(std::string_view expected) {
        if (left() < expected.size()) return false;
        bool same =
            std::equal(expected.begin(), expected.end(), bytes_.begin() + static_cast<std::ptrdiff_t>(pos_));
        // Moves on even when the tag differs, so that the caller can read the length of an unknown
        // chunk and step over it.
        pos_ += expected.size();
        return same;
    }
    bool skip(std::size_t count) {
        if (left() < count) return false;
        pos_ += count;
        return true;
    }
    bool take(std::size_t count, std::span<const std::uint8_t>& out) {
        if (left() < count) return false;
        out = bytes_.subspan(pos_, count);
        pos_ += count;
        return true;
    }

private:
    std::span<const std::uint8_t> bytes_;
    std::size_t pos_ = 0;
};

// Program change and channel pressure carry one data byte; the other channel messages carry two.
// Meant for statuses below 0xF0 only.
int dataBytesOf(std::uint8_t status) {
    std::uint8_t kind = status & 0xF0;
    return kind == 0xC0 || kind == 0xD0 ? 1 : 2;
}

// Walks one track's events; false when they are malformed. Sets the tick of its last event.
bool readTrack(std::span<const std::uint8_t> chunk, std::uint64_t& lastTick,
               std::vector<TempoChange>& tempi) {
    Reader in(chunk);
    std::uint64_t tick = 0;
    std::uint8_t running = 0;
    while (!in.atEnd()) {
        std::uint32_t delta = 0;
        std::uint8_t status = 0;
        // The status is only peeked at: under running status this byte is already the first data
        // byte and must stay unread for the loop below.
        if (!in.varLength(delta) || !in.peek(status)) return false;
        tick += delta;
        if (status & 0x80) {
            in.skip(1);
        } else if (running) {
            status = running;
        } else {
            return false; // data bytes with no status to run on
        }
        if (status == metaEvent) {
            std::uint8_t type = 0;
            std::uint32_t length = 0;
            std::span<const std::uint8_t> data;
            if (!in.byte(type) || !in.varLength(length) || !in.take(length, data)) return false;
            if (type == metaTempo && length == 3)
                tempi.push_back({tick, std::uint32_t{data[0]} << 16 | data[1] << 8 | data[2]});
            // Meta and system exclusive events end running status, so the next event has to bring
            // a status byte of its own.
            running = 0;
            // Whatever follows in the chunk is ignored. A track without this event is accepted
            // too, and ends at its last event.
            if (type == metaEndOfTrack) {
                lastTick = tick;
                break;
            }
        } else if (status == 0xF0 || status == 0xF7) {
            std::uint32_t length = 0;
            if (!in.varLength(length) || !in.skip(length)) return false;
            running = 0;
        } else if (status >= 0xF1) {
            return false; // system common and real-time messages have no place in a file
        } else {
            running = status;
            for (int i = dataBytesOf(status); i > 0; --i) {
                std::uint8_t data = 0;
                if (!in.byte(data) || (data & 0x80)) return false;
            }
        }
        lastTick = tick;
    }
    return true;
}

double secondsUntil(std::uint64_t endTick, int division, std::vector<TempoChange> tempi) {
    // The changes arrive track by track, so they need sorting by tick. A stable sort keeps the
    // order read for those on one tick, and the last of them wins, as the earlier ones last for
    // zero ticks.
    std::stable_sort(tempi.begin(), tempi.end(),
                     [](const auto& a, const auto& b) { return a.tick < b.tick; });
    double micros = 0;
    std::uint64_t tick = 0;
    std::uint32_t tempo = defaultMicrosPerQuarter;
    for (const auto& change : tempi) {
        if (change.tick >= endTick) break;
        // With division 480, a change to 250000 at tick 480 and the end at 960, this adds 500000
        // and the last stretch 250000: 0.75 seconds.
        micros += static_cast<double>(change.tick - tick) * tempo / division;
        tick = change.tick;
        tempo = change.microsPerQuarter;
    }
    micros += static_cast<double>(endTick - tick) * tempo / division;
    return micros / 1e6;
}

} // namespace

std::optional<MidiFileSummary> summarizeMidiFile(std::span<const std::uint8_t> bytes) {
    Reader in(bytes);
    std::uint32_t headerLength = 0, format = 0, tracks = 0, division = 0;
    if (!in.tag("MThd") || !in.number(4, headerLength) || headerLength < 6 || !in.number(2, format) ||
        !in.number(2, tracks) || !in.number(2, division) || !in.skip(headerLength - 6))
        return std::nullopt;
    // FluidSynth plays formats 0 and 1 only, and no SMPTE timing.
    if (format > 1 || tracks == 0 || division == 0 || (division & 0x8000)) return std::nullopt;

    MidiFileSummary summary{static_cast<int>(format), static_cast<int>(tracks), static_cast<int>(division)};
    std::vector<TempoChange> tempi;
    // Only track chunks count towards the total. Each round consumes at least the eight bytes of a
    // chunk header or returns, so a file with fewer tracks than its header claims fails at a read
    // instead of looping.
    for (std::uint32_t found = 0; found < tracks;) {
        std::uint32_t length = 0;
        std::span<const std::uint8_t> chunk;
        bool isTrack = in.tag("MTrk");
        if (!in.number(4, length) || !in.take(length, chunk)) return std::nullopt;
        if (!isTrack) continue; // other chunks are for other programs
        std::uint64_t lastTick = 0;
        if (!readTrack(chunk, lastTick, tempi)) return std::nullopt;
        // Tracks play side by side, so the longest one sets the end.
        summary.lastTick = std::max(summary.lastTick, lastTick);
        ++found;
    }
    summary.seconds = secondsUntil(summary.lastTick, summary.division, std::move(tempi));
    return summary;
}

} // namespace pantrino
