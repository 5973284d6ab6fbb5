#pragma once

#include <fluidsynth.h>

#include "sound_font_view.h"

namespace pantrino {

// While alive, FluidSynth reads this view where it opens the view's SoundFont on this thread: to load the
// SoundFont, or the samples of a preset pinned. Elsewhere it reads the file itself, whose samples lie as
// the view's do.
class ViewReading {
  public:
    explicit ViewReading(const SoundFontView& view);
    ~ViewReading();
    ViewReading(const ViewReading&) = delete;
    ViewReading& operator=(const ViewReading&) = delete;

  private:
    const SoundFontView* outer_;
};

// Gives the synthesizer a SoundFont loader of FluidSynth's own kind that reads through views, tried before
// its others; the synthesizer frees it. False when FluidSynth would not make it.
bool addViewLoader(fluid_settings_t* settings, fluid_synth_t* synth);

} // namespace pantrino
