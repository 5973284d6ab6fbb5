/*
 * Fills each pointer from the one macro list, so a name added there is looked up here too.
 */
#include "pulse_library.h"

#include <dlfcn.h>

namespace pantrino {

PulseLibrary::PulseLibrary() : OpenedLibrary("libpulse.so.0", RTLD_NOW | RTLD_LOCAL) {
#define PANTRINO_PULSE_LOOKUP(name) find(name, #name);
    PANTRINO_PULSE_FUNCTIONS(PANTRINO_PULSE_LOOKUP)
#undef PANTRINO_PULSE_LOOKUP
}

} // namespace pantrino
