#pragma once

namespace pantrino {

// How FluidSynth voices the tunes: the game's way, as many voices as the tunes need, linear interpolation and
// released notes ended 50 dB down, which a listener does not tell from FluidSynth's own defaults (256 voices,
// fourth-order interpolation, releases rendered to 90 dB down) and which take about half the work where the
// tunes are busiest; or those defaults, to compare against (bench_tune_levels --compare).
enum class Voicing { game, fluidSynthDefaults };

} // namespace pantrino
