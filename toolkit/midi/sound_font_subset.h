#pragma once

#include <cstdint>
#include <vector>

#include "sound_font_file.h"
#include "tune_programs.h"

namespace pantrino {

// The part of a SoundFont a tune can sound: the presets it selects, or those FluidSynth puts in their place
// when the SoundFont lacks them (bank 0's, then bank 0's piano; the standard kit for a drum kit), and of
// their zones only those a key the tune plays falls in. The samples stay where they are, so that what the
// tune plays sounds exactly as with the whole SoundFont; FluidSynth then keeps in memory only the tables
// and samples of what can sound.
struct SoundFontSubset {
    // The "LIST" chunk of the subset's tables, in place of the SoundFont's own.
    std::vector<std::uint8_t> tables;
    // Its presets, each once.
    std::vector<MidiProgram> presets;
};

SoundFontSubset subsetFor(const SoundFontTables& font, const InstrumentKeys& tune);

} // namespace pantrino
