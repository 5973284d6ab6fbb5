#include "release_tails.h"

#include <algorithm>
#include <cmath>

#include "music_constants.h"

namespace pantrino {

namespace {

// A release goes down 96 dB over the time its generator gives (in timecents, within FluidSynth's bounds),
// wherever it starts: 50 dB of it is a little over half that time.
constexpr double tailDecibels = 50, releaseDecibels = 96;
constexpr float shortestRelease = -12000, longestRelease = 8000;

std::uint64_t framesToTheTail(fluid_voice_t* voice) {
    const float timecents =
        std::clamp(fluid_voice_gen_get(voice, GEN_VOLENVRELEASE), shortestRelease, longestRelease);
    const double seconds = std::exp2(double{timecents} / 1200);
    return static_cast<std::uint64_t>(seconds * tailDecibels / releaseDecibels * sampleRate);
}

constexpr int sustainPedal = 64, sostenutoPedal = 66;

bool pedalDown(fluid_synth_t* synth, const fluid_voice_t* voice, int pedal) {
    int value = 0;
    return fluid_synth_get_cc(synth, fluid_voice_get_channel(voice), pedal, &value) == FLUID_OK &&
           value >= 64;
}

// FluidSynth says a voice a pedal held is held still after the pedal's release has let it go.
bool released(fluid_synth_t* synth, const fluid_voice_t* voice) {
    if (fluid_voice_is_on(voice)) return false;
    if (fluid_voice_is_sustained(voice)) return !pedalDown(synth, voice, sustainPedal);
    if (fluid_voice_is_sostenuto(voice)) return !pedalDown(synth, voice, sostenutoPedal);
    return true;
}

} // namespace

void ReleaseTails::follow(fluid_synth_t* synth, int frames) {
    rendered_ += static_cast<std::uint64_t>(frames);
    voices_.assign(static_cast<std::size_t>(fluid_synth_get_polyphony(synth)) + 1, nullptr);
    fluid_synth_get_voicelist(synth, voices_.data(), static_cast<int>(voices_.size()) - 1, -1);
    stillReleased_.clear();
    for (fluid_voice_t* voice : voices_) {
        if (!voice) break;
        if (!released(synth, voice)) continue;
        // A voice is one of a note's layers, its slot taken by another note's once it ends.
        const unsigned note = fluid_voice_get_id(voice);
        const auto known = std::find_if(released_.begin(), released_.end(), [&](const Released& r) {
            return r.voice == voice && r.note == note;
        });
        // Released within the frames just rendered: counted from their end, so that it is never early.
        Released tail = known != released_.end()
                            ? *known
                            : Released{voice, note, rendered_ + framesToTheTail(voice), false};
        if (!tail.ended && rendered_ >= tail.endsAt) {
            // The shortest release from here: FluidSynth ends the voice as its next block renders.
            fluid_voice_gen_set(voice, GEN_VOLENVRELEASE, shortestRelease);
            fluid_voice_update_param(voice, GEN_VOLENVRELEASE);
            tail.ended = true;
        }
        stillReleased_.push_back(tail);
    }
    released_.swap(stillReleased_);
}

} // namespace pantrino
