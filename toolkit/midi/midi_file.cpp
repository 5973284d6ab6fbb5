#include "midi_file.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <limits>
#include <utility>

namespace pantrino {

namespace {

// What a tune may ask of FluidSynth's player. Its player holds 128 tracks; every event becomes a record of
// its own in memory, and all the events due in one chunk the engine renders play while the engine's lock is
// held, so a tune past these bounds is refused rather than played.
constexpr std::size_t mostTracks = 128, mostChunks = 256, mostEvents = std::size_t{1} << 18,
                      mostEventsAtOnce = 1024;

constexpr const char* notMidi = "not a Standard MIDI File";
constexpr const char* unreadable = "an event FluidSynth cannot read";
constexpr const char* cutShort = "cut short";

// Thrown where FluidSynth's player stops reading a file, with why.
struct Stop {
    std::string why;
};

std::string moreThan(std::size_t bound, const char* what) {
    return "more than " + std::to_string(bound) + " " + what;
}

// A number of `bytes` bytes, the most significant first, as Standard MIDI Files store them.
std::uint32_t bigEndian(const std::uint8_t* at, int bytes) {
    std::uint32_t value = 0;
    for (int i = 0; i < bytes; ++i)
        value = value << 8 | at[i];
    return value;
}

// One track's events, to its end or its end-of-track event.
void readTrack(int track, const std::uint8_t* at, const std::uint8_t* end, std::vector<TrackEvent>& events) {
    const auto next = [&]() -> int {
        if (at == end) throw Stop{cutShort};
        return *at++;
    };
    // A delta time or a length: at most four bytes.
    const auto varLength = [&] {
        std::uint32_t value = 0;
        for (int i = 0; i < 4; ++i) {
            const int byte = next();
            value = value << 7 | (byte & 0x7Fu);
            if (!(byte & 0x80)) return value;
        }
        throw Stop{unreadable};
    };
    // FluidSynth refuses these meta events with any other length.
    constexpr std::pair<int, std::uint32_t> fixed[] = {{0x2F, 0}, {0x51, 3}, {0x54, 5}, {0x58, 4}, {0x59, 2}};
    std::int64_t tick = 0;
    int status = 0; // the running status, kept across meta and system exclusive events too
    while (at < end) {
        tick += varLength();
        if (const int first = next(); first & 0x80)
            status = first;
        else
            --at;                                     // a data byte: the running status holds
        if (!(status & 0x80)) throw Stop{unreadable}; // a data byte with no status before it
        if (events.size() == mostEvents) throw Stop{moreThan(mostEvents, "events")};
        const int type = status == 0xFF ? next() : -1;
        if (status > 0xF0 && status != 0xFF)
            throw Stop{unreadable}; // no other system message is read in a file
        // System exclusive and meta events say their length; a program change or channel pressure has one
        // byte.
        const std::uint32_t size = status >= 0xF0 ? varLength() : (status & 0xE0) == 0xC0 ? 1 : 2;
        if (static_cast<std::uint64_t>(end - at) < size) throw Stop{cutShort};
        for (const auto& [kind, length] : fixed)
            if (type == kind && size != length) throw Stop{unreadable};
        events.push_back({track, tick, status, type, at, size});
        at += size;
        if (type == 0x2F) return; // the rest of the track is passed over
    }
}

// The header, then the chunks up to the last track, each a type and a length: tracks are "MTrk", others are
// passed over.
void readChunks(const std::vector<std::uint8_t>& tune, MidiFile& file) {
    const std::uint8_t* const begin = tune.data();
    const std::uint64_t size = tune.size();
    if (size < 14 || bigEndian(begin, 4) != 0x4D546864 /* MThd */ || bigEndian(begin + 4, 4) < 6)
        throw Stop{notMidi};
    const std::uint32_t format = bigEndian(begin + 8, 2), tracks = bigEndian(begin + 10, 2);
    file.division = bigEndian(begin + 12, 2);
    // FluidSynth reads the tracks right after a header of six bytes, whatever the header says.
    if (bigEndian(begin + 4, 4) != 6 || format > 1 || tracks == 0 || !file.division ||
        (file.division & 0x8000))
        throw Stop{"a MIDI file of a kind FluidSynth does not play"};
    if (tracks > mostTracks) throw Stop{moreThan(mostTracks, "tracks")};
    std::uint64_t at = 14;
    for (std::size_t found = 0, chunks = 0; found < tracks; ++chunks) {
        if (chunks == mostChunks) throw Stop{moreThan(mostChunks, "chunks")};
        if (at + 8 > size) throw Stop{cutShort};
        if (std::any_of(begin + at, begin + at + 4, [](std::uint8_t c) { return c & 0x80; }))
            throw Stop{notMidi}; // FluidSynth takes only a name of letters
        const std::uint64_t end = at + 8 + bigEndian(begin + at + 4, 4);
        if (bigEndian(begin + at, 4) == 0x4D54726B /* MTrk */)
            readTrack(static_cast<int>(found++), begin + at + 8, begin + std::min(end, size), file.events);
        if (end > size) throw Stop{cutShort};
        at = end;
    }
}

// A tune's tempo changes, turning its ticks into seconds and back: 120 beats a minute until the first, and of
// changes at one tick the last read holds.
class TempoMap {
  public:
    explicit TempoMap(const MidiFile& file) : division_(file.division) {
        std::vector<TrackEvent> changes;
        std::ranges::copy_if(file.events, std::back_inserter(changes),
                             [](const auto& e) { return e.type == 0x51; });
        std::ranges::stable_sort(changes, {}, &TrackEvent::tick);
        for (const auto& change : changes)
            stretches_.push_back({change.tick, secondsAt(change.tick), bigEndian(change.data, 3)});
    }

    double secondsAt(std::int64_t tick) const {
        const Stretch& at = *std::prev(std::ranges::upper_bound(stretches_, tick, {}, &Stretch::tick));
        return at.seconds + static_cast<double>(tick - at.tick) * at.tempo / 1e6 / division_;
    }

    std::int64_t tickAt(double seconds) const {
        seconds = std::max(0.0, seconds);
        const Stretch& at = *std::prev(std::ranges::upper_bound(stretches_, seconds, {}, &Stretch::seconds));
        if (at.tempo == 0) return std::numeric_limits<std::int64_t>::max(); // the rest plays at once
        return at.tick +
               static_cast<std::int64_t>(std::floor((seconds - at.seconds) * 1e6 / at.tempo * division_));
    }

  private:
    // From a tick on, at a tempo in microseconds a beat.
    struct Stretch {
        std::int64_t tick;
        double seconds;
        std::uint32_t tempo;
    };
    std::uint32_t division_;
    std::vector<Stretch> stretches_{{0, 0, 500000}};
};

} // namespace

MidiFile readMidiFile(const std::vector<std::uint8_t>& tune) {
    MidiFile file;
    try {
        readChunks(tune, file);
    } catch (const Stop& stop) {
        file.why = stop.why;
    }
    return file;
}

std::string whyNotPlayable(const std::vector<std::uint8_t>& tune) {
    const MidiFile file = readMidiFile(tune);
    if (!file.why.empty()) return file.why;
    // All the events due in one rendered chunk play at once, at the tempo they are played at.
    const TempoMap tempo(file);
    std::vector<double> seconds;
    for (const auto& event : file.events)
        seconds.push_back(tempo.secondsAt(event.tick));
    std::ranges::sort(seconds);
    for (std::size_t i = 0; i + mostEventsAtOnce < seconds.size(); ++i)
        if (seconds[i + mostEventsAtOnce] - seconds[i] < renderChunkFrames / 44100.0)
            return moreThan(mostEventsAtOnce, "events at once");
    return {};
}

std::int64_t tickAt(const std::vector<std::uint8_t>& tune, double seconds) {
    const MidiFile file = readMidiFile(tune); // the tempo changes read until the player stops count
    if (file.division & 0x8000) {             // frames a second and ticks a frame, whatever the tempo
        const int frames = -static_cast<std::int8_t>(file.division >> 8);
        return static_cast<std::int64_t>(
            std::floor(seconds * (frames == 29 ? 29.97 : frames) * (file.division & 0xFF)));
    }
    return file.division == 0 ? -1 : TempoMap(file).tickAt(seconds);
}

} // namespace pantrino
