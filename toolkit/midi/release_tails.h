#pragma once

#include <fluidsynth.h>

#include <cstdint>
#include <vector>

namespace pantrino {

// Ends each released note once its release has taken it 50 dB below where the key let it go, below the
// noise of a quiet room wherever the music is loud enough to hear. FluidSynth renders a release until it is
// 90 dB below the loudest its sample can be, and the tunes' long releases keep a fifth of all voices going
// in those last 40 dB, beneath the notes that sound. Notes held by their key or a pedal are never touched.
// Told after each rendering, with FluidSynth called by nothing else meanwhile.
class ReleaseTails {
  public:
    void follow(fluid_synth_t* synth, int frames);

  private:
    struct Released {
        const fluid_voice_t* voice;
        unsigned note;        // FluidSynth's number of the note the voice plays
        std::uint64_t endsAt; // in frames rendered
        bool ended;
    };
    std::uint64_t rendered_ = 0;
    std::vector<Released> released_, stillReleased_;
    std::vector<fluid_voice_t*> voices_;
};

} // namespace pantrino
