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

// A SoundFont 2 file that is the SoundFont's own up to its tables, then a subset's tables (with its size in
// its header to match): its information and samples lie where the file's do, whatever the subset.
class SoundFontView {
  public:
    SoundFontView(const SoundFontFile& file, SoundFontSubset subset)
        : file_(file), subset_(std::move(subset)) {}

    const SoundFontFile& file() const { return file_; }
    const std::vector<MidiProgram>& presets() const { return subset_.presets; }
    std::uint64_t size() const { return file_.tablesAt() + subset_.tables.size(); }
    // False unless every byte asked for lies in the view and was read.
    bool read(std::uint64_t at, std::uint8_t* into, std::size_t size) const;

  private:
    const SoundFontFile& file_;
    SoundFontSubset subset_;
};

} // namespace pantrino
