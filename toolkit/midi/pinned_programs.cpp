/*
 * Changes only the pins that differ between tunes: going from programs {1, 2} to {2, 3} releases
 * 1, then pins 3, and 2 stays loaded throughout.
 */
#include "pinned_programs.h"

#include <algorithm>

namespace pantrino {

namespace {

bool contains(const auto& programs, MidiProgram program) {
    return std::find(programs.begin(), programs.end(), program) != programs.end();
}

} // namespace

void PinnedPrograms::keepFor(const std::vector<MidiProgram>& tune) {
    for (const auto& program : tune_)
        if (!contains(tune, program)) pin_(program, false);
    for (const auto& program : tune)
        if (!contains(tune_, program)) pin_(program, true);
    tune_ = tune;
}

} // namespace pantrino
