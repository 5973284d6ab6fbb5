#include "tune_check.h"

#include <algorithm>
#include <utility>

#include "track_events.h"

namespace pantrino {

namespace {

constexpr const char* notMidi = "not a Standard MIDI File";
constexpr const char* notPlayed = "a MIDI file of a kind FluidSynth does not play";
constexpr const char* unreadable = "an event FluidSynth cannot read";
constexpr const char* cutShort = "cut short";

// The events of a tune as FluidSynth's player reads them, with the time of each in ticks and the tempo
// changes on the way.
class EventWalk {
  public:
    explicit EventWalk(std::uint16_t division) : division_(division) {}

    // One track's events, from its first byte to its end or its end-of-track event.
    std::string walkTrack(const std::uint8_t* at, const std::uint8_t* end) {
        at_ = at;
        end_ = end;
        std::uint64_t tick = 0;
        int status = 0; // FluidSynth keeps the running status across meta and system exclusive events too
        while (at_ < end_) {
            std::uint32_t delta = 0;
            if (auto why = readVarLength(delta); why) return why;
            tick += delta;
            if (at_ == end_) return cutShort;
            if (*at_ & 0x80)
                status = *at_++;
            else if (!(status & 0x80))
                return unreadable; // a data byte with no status before it
            if (ticks_.size() == mostEvents) return "more than " + std::to_string(mostEvents) + " events";
            ticks_.push_back(tick);
            if (status == 0xF0) { // system exclusive: length, data
                std::uint32_t length = 0;
                if (auto why = readVarLength(length); why) return why;
                if (std::uint64_t(end_ - at_) < length) return cutShort;
                at_ += length;
            } else if (status == 0xFF) { // meta event: type, length, data
                if (at_ == end_) return cutShort;
                const int type = *at_++;
                std::uint32_t length = 0;
                if (auto why = readVarLength(length); why) return why;
                if (std::uint64_t(end_ - at_) < length) return cutShort;
                // FluidSynth refuses these with any other length.
                const std::pair<int, std::uint32_t> fixed[] = {
                    {0x2F, 0}, {0x51, 3}, {0x54, 5}, {0x58, 4}, {0x59, 2}};
                for (const auto& [kind, size] : fixed)
                    if (type == kind && length != size) return unreadable;
                if (type == 0x51) tempos_.emplace_back(tick, bigEndian(at_, 3));
                at_ += length;
                if (type == 0x2F) return {}; // the rest of the track is passed over
            } else if (status >= 0xF0) {
                return unreadable; // FluidSynth reads no other system message in a file
            } else {
                const int kind = status & 0xF0;
                const long size = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
                if (end_ - at_ < size) return cutShort;
                at_ += size;
            }
        }
        return {};
    }

    // Whether more events fall in one rendered chunk than it may play, at the tempo they are played at.
    std::string whyTooDense() {
        std::sort(ticks_.begin(), ticks_.end());
        std::stable_sort(tempos_.begin(), tempos_.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        std::vector<double> seconds;
        seconds.reserve(ticks_.size());
        double tempoStart = 0;
        std::uint64_t tempoTick = 0;
        double secondsPerTick = 500000 / 1e6 / division_; // 120 beats a minute until a tempo is set
        std::size_t next = 0;
        for (std::uint64_t tick : ticks_) {
            for (; next < tempos_.size() && tempos_[next].first <= tick; ++next) {
                tempoStart += static_cast<double>(tempos_[next].first - tempoTick) * secondsPerTick;
                tempoTick = tempos_[next].first;
                secondsPerTick = tempos_[next].second / 1e6 / division_;
            }
            seconds.push_back(tempoStart + static_cast<double>(tick - tempoTick) * secondsPerTick);
        }
        for (std::size_t first = 0, last = 0; last < seconds.size(); ++last) {
            while (seconds[last] - seconds[first] >= renderChunkSeconds)
                ++first;
            if (last - first + 1 > mostEventsAtOnce)
                return "more than " + std::to_string(mostEventsAtOnce) + " events at once";
        }
        return {};
    }

  private:
    // A delta time or a length: at most four bytes, as FluidSynth reads them.
    const char* readVarLength(std::uint32_t& value) {
        value = 0;
        for (int i = 0; i < 4; ++i) {
            if (at_ == end_) return cutShort;
            const int byte = *at_++;
            value = (value << 7) | static_cast<std::uint32_t>(byte & 0x7F);
            if (!(byte & 0x80)) return nullptr;
        }
        return unreadable;
    }

    const std::uint16_t division_;
    const std::uint8_t* at_ = nullptr;
    const std::uint8_t* end_ = nullptr;
    std::vector<std::uint64_t> ticks_;
    std::vector<std::pair<std::uint64_t, std::uint32_t>> tempos_;
};

} // namespace

std::string whyNotPlayable(const std::vector<std::uint8_t>& tune) {
    const std::uint8_t* const begin = tune.data();
    const std::uint64_t size = tune.size();
    if (size < 14 || bigEndian(begin, 4) != 0x4D546864 /* MThd */) return notMidi;
    const std::uint32_t length = bigEndian(begin + 4, 4), format = bigEndian(begin + 8, 2),
                        tracks = bigEndian(begin + 10, 2), division = bigEndian(begin + 12, 2);
    if (length < 6) return notMidi;
    // FluidSynth reads the tracks right after a header of six bytes, whatever the header says.
    if (length != 6 || format > 1 || tracks == 0 || division == 0 || (division & 0x8000)) return notPlayed;
    if (tracks > mostTracks) return "more than " + std::to_string(mostTracks) + " tracks";

    // The chunks up to the last track, each a type and a length; tracks are "MTrk", others are passed over.
    EventWalk events(static_cast<std::uint16_t>(division));
    std::uint64_t at = 14;
    for (std::uint32_t found = 0, chunks = 0; found < tracks; ++chunks) {
        if (chunks == mostChunks) return "more than " + std::to_string(mostChunks) + " chunks";
        if (at + 8 > size) return cutShort;
        for (int i = 0; i < 4; ++i)
            if (begin[at + i] & 0x80) return notMidi; // FluidSynth takes only a name of letters
        const std::uint64_t data = at + 8, end = data + bigEndian(begin + at + 4, 4);
        if (end > size) return cutShort;
        if (bigEndian(begin + at, 4) == 0x4D54726B /* MTrk */) {
            if (auto why = events.walkTrack(begin + data, begin + end); !why.empty()) return why;
            ++found;
        }
        at = end;
    }
    return events.whyTooDense();
}

} // namespace pantrino
