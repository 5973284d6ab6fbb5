#pragma once

#include <array>

namespace pantrino {

struct MidiProgram {
    int bank, program;
};

// Every instrument the shop's three tunes select, and the piano and drum kit each channel starts with.
// Their samples are loaded with the SoundFont, on the sound thread, and kept: a tune that selects them
// never waits for the disk in the audio thread, where the wait would be heard as a drop-out.
inline constexpr std::array tunePrograms{
    MidiProgram{0, 0},   MidiProgram{0, 1},  MidiProgram{0, 9},  MidiProgram{0, 12},  MidiProgram{0, 13},
    MidiProgram{0, 21},  MidiProgram{0, 24}, MidiProgram{0, 32}, MidiProgram{0, 33},  MidiProgram{0, 42},
    MidiProgram{0, 43},  MidiProgram{0, 44}, MidiProgram{0, 45}, MidiProgram{0, 46},  MidiProgram{0, 47},
    MidiProgram{0, 48},  MidiProgram{0, 49}, MidiProgram{0, 52}, MidiProgram{0, 56},  MidiProgram{0, 57},
    MidiProgram{0, 58},  MidiProgram{0, 60}, MidiProgram{0, 61}, MidiProgram{0, 68},  MidiProgram{0, 69},
    MidiProgram{0, 71},  MidiProgram{0, 73}, MidiProgram{0, 77}, MidiProgram{0, 106}, MidiProgram{0, 107},
    MidiProgram{128, 0},
};

} // namespace pantrino
