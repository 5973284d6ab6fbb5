#include "midi_file.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "music_constants.h"

namespace pantrino {

namespace {

// What a tune may ask of FluidSynth's player. Its player holds 128 tracks; every event becomes a record of
// its own in memory, all of them read as the tune's first block renders (65536 in 3 ms here), and all the
// events due at one moment play in one hold of the engine's lock, so a tune past these bounds is refused
// rather than played.
constexpr std::size_t mostTracks = 128, mostChunks = 256, mostEvents = std::size_t{1} << 16;
// What the events of any 23 ms may cost, as many as 1024 notes (3 ms of FluidSynth's time here): a system
// exclusive message counts as 16 events, since one may reset all 16 channels (a GM System On takes 25 µs,
// a note 3 µs).
constexpr int mostEventsAtOnce = 1024, systemMessageCost = 16;
constexpr double busiestSpan = double{busiestSpanFrames} / sampleRate;

constexpr const char* notMidi = "not a Standard MIDI File";
constexpr const char* unreadable = "an event FluidSynth cannot read";
constexpr const char* cutShort = "cut short";

// Thrown where FluidSynth's player stops reading a file, with why; readMidiFile keeps it.
struct Stop {
    std::string why;
};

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
        if (at == end) throw Stop{cutShort};
        if (*at & 0x80) status = *at++;               // else the running status holds
        if (!(status & 0x80)) throw Stop{unreadable}; // a data byte with no status before it
        if (events.size() == mostEvents) throw Stop{"more than " + std::to_string(mostEvents) + " events"};
        const int type = status == 0xFF ? next() : -1;
        if (status > 0xF0 && status != 0xFF) throw Stop{unreadable}; // no other system message in a file
        // Meta and system exclusive events give their length; program changes and channel pressure one byte.
        const std::uint32_t size = status >= 0xF0 ? varLength() : (status & 0xE0) == 0xC0 ? 1 : 2;
        if (static_cast<std::uint64_t>(end - at) < size) throw Stop{cutShort};
        for (const auto& [kind, length] : fixed)
            if (type == kind && size != length) throw Stop{unreadable};
        events.push_back({track, status, type, tick, at, size});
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
    if (tracks > mostTracks) throw Stop{"more than " + std::to_string(mostTracks) + " tracks"};
    std::uint64_t at = 14;
    for (std::size_t found = 0, chunks = 0; found < tracks; ++chunks) {
        if (chunks == mostChunks) throw Stop{"more than " + std::to_string(mostChunks) + " chunks"};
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

// A moment of a tune: a tick, the seconds it plays at, the tempo from then on in microseconds a beat, and
// what its event costs the player, in events.
struct Moment {
    std::int64_t tick;
    double seconds;
    std::uint32_t tempo;
    int cost;
};

// The tune's tempo map: its start at 120 beats a minute, then each event's moment in the order the events
// play (of events at one tick, the file's order), so that ticks turn into seconds and back.
std::vector<Moment> timeline(const MidiFile& file) {
    std::vector<TrackEvent> events = file.events;
    std::ranges::stable_sort(events, {}, &TrackEvent::tick);
    std::vector<Moment> moments{{0, 0, 500000, 0}};
    for (const auto& event : events) {
        const Moment last = moments.back();
        const double seconds =
            last.seconds + static_cast<double>(event.tick - last.tick) * last.tempo / 1e6 / file.division;
        moments.push_back({event.tick, seconds, event.type == 0x51 ? bigEndian(event.data, 3) : last.tempo,
                           event.status == 0xF0 ? systemMessageCost : 1});
    }
    return moments;
}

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
    // What the events from each one on, within the busiest span, cost together (the start costs nothing).
    const std::vector<Moment> moments = timeline(file);
    int cost = 0;
    for (std::size_t first = 0, end = 0; first < moments.size(); cost -= moments[first++].cost) {
        for (; end < moments.size() && moments[end].seconds - moments[first].seconds < busiestSpan; ++end)
            cost += moments[end].cost;
        if (cost > mostEventsAtOnce)
            return "more than " + std::to_string(mostEventsAtOnce) + " events at once";
    }
    return {};
}

std::int64_t tickAt(const std::vector<std::uint8_t>& tune, double seconds) {
    const MidiFile file = readMidiFile(tune); // the tempo changes read until the player stops count
    // Frames a second and ticks a frame: a division the player refuses, as the engine does before playing.
    if (file.division == 0 || (file.division & 0x8000)) return -1;
    // On from the last moment by then, at its tempo.
    seconds = std::max(0.0, seconds);
    const std::vector<Moment> moments = timeline(file);
    const Moment& at = *std::prev(std::ranges::upper_bound(moments, seconds, {}, &Moment::seconds));
    if (at.tempo == 0) return std::numeric_limits<std::int64_t>::max(); // the rest plays at once
    return at.tick +
           static_cast<std::int64_t>(std::floor((seconds - at.seconds) * 1e6 / at.tempo * file.division));
}

std::vector<HeldNote> notesHeldAt(const std::vector<std::uint8_t>& tune, std::int64_t tick) {
    MidiFile file = readMidiFile(tune);
    std::ranges::stable_sort(file.events, {}, &TrackEvent::tick);
    int velocity[16][128] = {}; // of each key on each channel, 0 when released
    for (const TrackEvent& event : file.events) {
        if (event.tick >= tick) break;
        const int kind = event.status & 0xF0, channel = event.status & 0x0F;
        if (kind == 0x80 || kind == 0x90)
            velocity[channel][event.data[0] & 0x7F] = kind == 0x90 ? event.data[1] : 0;
    }
    std::vector<HeldNote> held;
    for (int channel = 0; channel < 16; ++channel)
        for (int key = 0; key < 128; ++key)
            if (velocity[channel][key]) held.push_back({channel, key, velocity[channel][key]});
    return held;
}

} // namespace pantrino
