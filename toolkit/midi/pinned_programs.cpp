#include "pinned_programs.h"

#include <algorithm>
#include <utility>

namespace pantrino {

namespace {

bool contains(const auto& programs, MidiProgram program) {
    return std::find(programs.begin(), programs.end(), program) != programs.end();
}

} // namespace

PinnedPrograms::PinnedPrograms(Pin pin) : pin_(std::move(pin)) {
    for (const auto& program : resetPrograms)
        pin_(program, true);
}

void PinnedPrograms::keepFor(const std::vector<MidiProgram>& tune) {
    std::vector<MidiProgram> next;
    for (const auto& program : tune)
        if (!contains(resetPrograms, program)) next.push_back(program);
    for (const auto& program : tune_)
        if (!contains(next, program)) pin_(program, false);
    for (const auto& program : next)
        if (!contains(tune_, program)) pin_(program, true);
    tune_ = std::move(next);
}

} // namespace pantrino
