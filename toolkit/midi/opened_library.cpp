/*
 * Wraps dlopen and dlsym: after a failed open, whyNot holds the reason and each lookup gives null
 * instead of searching elsewhere.
 */
#include "opened_library.h"

#include <dlfcn.h>

namespace pantrino {

OpenedLibrary::OpenedLibrary(const char* name, int dlopenFlags) : name_(name) {
    handle_ = dlopen(name, dlopenFlags);
    if (!handle_) whyNot = dlerror();
}

OpenedLibrary::~OpenedLibrary() {
    if (handle_) dlclose(handle_);
}

void* OpenedLibrary::address(const char* symbol) const {
    return handle_ ? dlsym(handle_, symbol) : nullptr;
}

} // namespace pantrino
