/*
 * Collects events in any order and lays them out as a file when bytes is called. Each public adder
 * encodes its message and passes it to add with its absolute tick and a rank; bytes sorts by tick
 * and rank, turns the ticks into deltas and puts the header and track length in front. The adders
 * return the builder, so calls can be chained. Values are cut to a byte but not checked: channels
 * must be 0 to 15 and data values 0 to 127 for the messages to be well formed.
 */
#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace pantrino {

// Writes a small one-track Standard MIDI File from timed events: a tune of known shape for tests and
// benchmarks of the music.
class MidiFileBuilder {
public:
    explicit MidiFileBuilder(std::uint16_t division = 480) : division_(division) {}

    MidiFileBuilder& tempo(std::uint32_t tick, std::uint32_t microsPerQuarter) {
        return add(tick, later,
                   {0xFF, 0x51, 0x03, byteOf(microsPerQuarter >> 16), byteOf(microsPerQuarter >> 8),
                    byteOf(microsPerQuarter)});
    }
    MidiFileBuilder& program(std::uint32_t tick, int channel, int program) {
        return add(tick, later, {byteOf(0xC0 | channel), byteOf(program)});
    }
    MidiFileBuilder& controller(std::uint32_t tick, int channel, int number, int value) {
        return add(tick, later, {byteOf(0xB0 | channel), byteOf(number), byteOf(value)});
    }
    // Adds two events, the note-on and its note-off. The length must be at least one tick, because
    // within a tick the note-off is sorted first.
    MidiFileBuilder& note(std::uint32_t tick, std::uint32_t length, int channel, int key, int velocity) {
        add(tick, later, {byteOf(0x90 | channel), byteOf(key), byteOf(velocity)});
        return add(tick + length, first, {byteOf(0x80 | channel), byteOf(key), 0});
    }

    // The file, its track ending at endTick.
    std::vector<std::uint8_t> bytes(std::uint32_t endTick) const {
        // Sorting a copy leaves the builder as it was, so more events can be added and bytes
        // called again.
        auto events = events_;
        std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
            return a.tick != b.tick ? a.tick < b.tick : a.order < b.order;
        });
        std::vector<std::uint8_t> track;
        std::uint32_t now = 0;
        for (const auto& e : events) {
            varLength(track, e.tick - now);
            track.insert(track.end(), e.data.begin(), e.data.end());
            now = e.tick;
        }
        // An endTick before the last event does not cut anything off; the track then ends at that
        // event's tick.
        varLength(track, endTick > now ? endTick - now : 0);
        track.insert(track.end(), {0xFF, 0x2F, 0x00});

        // The header's length of 6, format 0 and one track; the division follows.
        std::vector<std::uint8_t> file{'M', 'T', 'h', 'd', 0, 0, 0, 6, 0, 0, 0, 1};
        number(file, division_, 2);
        file.insert(file.end(), {'M', 'T', 'r', 'k'});
        number(file, static_cast<std::uint32_t>(track.size()), 4);
        file.insert(file.end(), track.begin(), track.end());
        return file;
    }

private:
    // At one tick, note-offs go before everything else, so that a note can end where the next begins.
    enum Order { first, later };
    struct Event {
        std::uint32_t tick;
        Order order;
        std::vector<std::uint8_t> data;
    };

    static std::uint8_t byteOf(std::uint32_t value) { return static_cast<std::uint8_t>(value & 0xFF); }
    static std::uint8_t byteOf(int value) { return static_cast<std::uint8_t>(value & 0xFF); }
    static void number(std::vector<std::uint8_t>& out, std::uint32_t value, int size) {
        for (int shift = 8 * (size - 1); shift >= 0; shift -= 8)
            out.push_back(byteOf(value >> shift));
    }
    static void varLength(std::vector<std::uint8_t>& out, std::uint32_t value) {
        // Five groups of seven bits hold any 32-bit value.
        std::uint8_t groups[5];
        int n = 0;
        // Runs at least once, so that zero still writes one byte. 480 is split into 60 and 03,
        // lowest group first, and written in reverse as 83 60.
        do {
            groups[n++] = byteOf(value & 0x7F);
            value >>= 7;
        } while (value);
        while (n-- > 1)
            out.push_back(groups[n] | 0x80);
        out.push_back(groups[0]);
    }
    MidiFileBuilder& add(std::uint32_t tick, Order order, std::initializer_list<std::uint8_t> data) {
        events_.push_back({tick, order, data});
        return *this;
    }

    std::uint16_t division_;
    std::vector<Event> events_;
};

} // namespace pantrino
