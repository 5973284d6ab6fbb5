#pragma once

#include <cstdint>
#include <vector>

#include "sound_font_file.h"
#include "sound_font_subset.h"

namespace pantrino {

// A SoundFont 2 file that is the SoundFont's own but for its tables, which are a subset's: its header and
// information, then its samples read from the file where they lie, then the subset's tables. The samples
// come at the same place in every view of a file.
class SoundFontView {
  public:
    SoundFontView(const SoundFontFile& file, SoundFontSubset subset);

    const SoundFontFile& file() const { return file_; }
    const std::vector<MidiProgram>& presets() const { return subset_.presets; }
    std::uint64_t size() const { return samplesEnd_ + subset_.tables.size(); }
    // False unless every byte asked for lies in the view and was read.
    bool read(std::uint64_t at, std::uint8_t* into, std::size_t size) const;

  private:
    const SoundFontFile& file_;
    SoundFontSubset subset_;
    std::vector<std::uint8_t> front_; // the file's header and its information chunk
    std::uint64_t samplesEnd_;
};

} // namespace pantrino
