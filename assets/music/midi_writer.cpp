/*
 * Builds the bytes of a Standard MIDI File. The event functions turn their values into a MidiEvent
 * with a tick and an order number; midiFileBytes sorts each track by these two, writes the gaps
 * between events as delta times and puts the header and the track lengths around them. Fixed-width
 * numbers go out high byte first.
 */
#include "midi_writer.h"

#include <algorithm>
#include <stdexcept>

namespace pantrino {
namespace {

std::uint8_t byte(int value) {
    return static_cast<std::uint8_t>(value & 0xff);
}

// Keeps only the lowest bytes of value: 500000 in 3 bytes gives 07 a1 20.
void putBigEndian(std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
        out.push_back(byte(static_cast<int>(value >> shift)));
}

// Delta times and meta lengths use MIDI's variable-length quantity: 7 bits per byte, high bit = more.
void putVarLength(std::vector<std::uint8_t>& out, std::uint32_t value) {
    std::uint8_t buffer[5];
    int count = 0;
    do {
        buffer[count++] = byte(static_cast<int>(value & 0x7f));
        value >>= 7;
    } while (value != 0);
    // The groups were stored lowest first, so they go out backwards: 200 is 1 * 128 + 72 and
    // becomes 81 48 in hex.
    while (count-- > 0)
        out.push_back(count > 0 ? byte(buffer[count] | 0x80) : buffer[count]);
}

MidiEvent meta(long tick, int type, std::vector<std::uint8_t> data) {
    std::vector<std::uint8_t> bytes{0xff, byte(type)};
    putVarLength(bytes, static_cast<std::uint32_t>(data.size()));
    bytes.insert(bytes.end(), data.begin(), data.end());
    return {tick, 0, std::move(bytes)};
}

int checked(int value, int low, int high, const char* what) {
    if (value < low || value > high) throw std::out_of_range(what);
    return value;
}

} // namespace

// Velocity starts at 1 because a receiver treats a note-on with 0 as a note-off.
MidiEvent noteOn(long tick, int channel, int key, int velocity) {
    return {tick,
            2,
            {byte(0x90 | checked(channel, 0, 15, "channel")), byte(checked(key, 0, 127, "key")),
             byte(checked(velocity, 1, 127, "velocity"))}};
}

// A note-on with velocity 0 would do too; a real note-off reads better in a dump.
MidiEvent noteOff(long tick, int channel, int key) {
    // Order 1 releases a key before a note-on at the same tick strikes it again.
    return {
        tick, 1, {byte(0x80 | checked(channel, 0, 15, "channel")), byte(checked(key, 0, 127, "key")), 64}};
}

MidiEvent control(long tick, int channel, int controller, int value) {
    return {tick,
            0,
            {byte(0xb0 | checked(channel, 0, 15, "channel")), byte(checked(controller, 0, 127, "controller")),
             byte(checked(value, 0, 127, "controller value"))}};
}

MidiEvent program(long tick, int channel, int program) {
    return {tick,
            0,
            {byte(0xc0 | checked(channel, 0, 15, "channel")), byte(checked(program, 0, 127, "program"))}};
}

MidiEvent trackName(long tick, std::string_view name) {
    return meta(tick, 0x03, {name.begin(), name.end()});
}

MidiEvent tempo(long tick, std::uint32_t microsecondsPerBeat) {
    std::vector<std::uint8_t> data;
    putBigEndian(data, microsecondsPerBeat, 3);
    return meta(tick, 0x51, std::move(data));
}

// Quarter-note beats, 24 clocks per click, 8 thirty-seconds per quarter.
MidiEvent timeSignature(long tick, int beatsPerBar) {
    return meta(tick, 0x58, {byte(beatsPerBar), 2, 24, 8});
}

// Negative sharps count flats; -3 is stored as the byte fd.
MidiEvent keySignature(long tick, int sharps, bool minor) {
    return meta(tick, 0x59, {byte(checked(sharps, -7, 7, "key signature")), byte(minor ? 1 : 0)});
}

std::vector<std::uint8_t> midiFileBytes(std::vector<MidiTrack> tracks, int ticksPerBeat, long endTick) {
    std::vector<std::uint8_t> out{'M', 'T', 'h', 'd'};
    putBigEndian(out, 6, 4);
    putBigEndian(out, 1, 2);
    putBigEndian(out, static_cast<std::uint32_t>(tracks.size()), 2);
    putBigEndian(out, static_cast<std::uint32_t>(ticksPerBeat), 2);

    for (MidiTrack& track : tracks) {
        // The sort has to be stable: a bank select and its program change share tick and order,
        // and must stay in the order they were added.
        std::stable_sort(track.begin(), track.end(), [](const MidiEvent& a, const MidiEvent& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
        });
        std::vector<std::uint8_t> body;
        long now = 0;
        for (const MidiEvent& event : track) {
            // now starts at 0 and ticks only rise after the sort, so with negative ticks refused
            // no delta is negative.
            if (event.tick < 0) throw std::out_of_range("event before the start");
            putVarLength(body, static_cast<std::uint32_t>(event.tick - now));
            body.insert(body.end(), event.bytes.begin(), event.bytes.end());
            now = event.tick;
        }
        // A track that runs past endTick ends at its own last event.
        putVarLength(body, static_cast<std::uint32_t>(std::max(endTick, now) - now));
        body.insert(body.end(), {0xff, 0x2f, 0x00});

        // The length stands before the data, so body is finished first.
        out.insert(out.end(), {'M', 'T', 'r', 'k'});
        putBigEndian(out, static_cast<std::uint32_t>(body.size()), 4);
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}

} // namespace pantrino
