#include "pulse_library.h"

#include <dlfcn.h>

namespace pantrino {

PulseLibrary::PulseLibrary() {
    handle_ = dlopen("libpulse.so.0", RTLD_NOW | RTLD_LOCAL);
    if (!handle_) {
        whyNot = dlerror();
        return;
    }
#define PANTRINO_PULSE_LOOKUP(name)                                                                          \
    name = reinterpret_cast<decltype(&::name)>(dlsym(handle_, #name));                                       \
    if (!name && whyNot.empty()) whyNot = "libpulse.so.0 has no " #name;
    PANTRINO_PULSE_FUNCTIONS(PANTRINO_PULSE_LOOKUP)
#undef PANTRINO_PULSE_LOOKUP
}

PulseLibrary::~PulseLibrary() {
    if (handle_) dlclose(handle_);
}

} // namespace pantrino
