#include "tune_programs.h"

#include <array>
#include <set>

#include "midi_file.h"

namespace pantrino {

InstrumentKeys instrumentsOf(const std::vector<std::uint8_t>& tune) {
    // What the tracks select and play, channel by channel; a bank select holds for the rest of its track.
    std::array<std::set<MidiProgram>, 16> programs;
    std::array<Keys, 16> keys;
    std::array<int, 16> bank{};
    std::array<bool, 16> programmed{};
    int track = -1;
    for (const TrackEvent& event : readMidiFile(tune).events) {
        if (event.track != track) {
            track = event.track;
            bank.fill(0);
            programmed.fill(false);
        }
        if (event.status >= 0xF0) continue;
        const int kind = event.status & 0xF0, channel = event.status & 0x0F;
        const std::uint8_t* data = event.data;
        // FluidSynth keeps channel 10 on its drum kits whatever bank it is asked for.
        if (kind == 0xB0 && data[0] == 0 && channel != drumChannel) bank[channel] = data[1];
        if (kind == 0xC0) {
            programs[channel].insert({channel == drumChannel ? drumBank : bank[channel], data[0]});
            programmed[channel] = true;
        }
        if (kind == 0x90 && data[1] > 0) {
            keys[channel].set(data[0] & 0x7F);
            // A note before any program plays what a reset gives the channel.
            if (!programmed[channel]) programs[channel].insert({channel == drumChannel ? drumBank : 0, 0});
        }
    }
    InstrumentKeys instruments;
    for (int channel = 0; channel < 16; ++channel)
        for (const auto& program : programs[channel])
            instruments[program] |= keys[channel];
    return instruments;
}

} // namespace pantrino
