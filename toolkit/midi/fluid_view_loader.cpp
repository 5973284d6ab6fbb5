#include "fluid_view_loader.h"

#include <cstdio>
#include <memory>
#include <string_view>
#include <utility>

namespace pantrino {

namespace {

// FluidSynth opens a SoundFont by its name alone, so the view it is to read is found per thread.
thread_local const SoundFontView* reading = nullptr;

// A view, or a file read as it is, and where FluidSynth is in it.
struct Opened {
    const SoundFontView* view = nullptr;
    Descriptor file{};
    std::uint64_t size = 0, at = 0;
};

void* openForFluid(const char* name) {
    if (reading && std::string_view(name) == reading->file().path().native())
        return new Opened{.view = reading, .size = reading->size()};
    // Only a regular file, never waited on: a pipe put in its place is refused.
    struct stat status {};
    std::unique_ptr<Opened> opened(new Opened{.file = openRegularFile(name, status)});
    opened->size = static_cast<std::uint64_t>(status.st_size);
    return opened->file.get() < 0 ? nullptr : opened.release();
}

int readForFluid(void* into, fluid_long_long_t count, void* handle) {
    auto& opened = *static_cast<Opened*>(handle);
    if (count < 0 || static_cast<std::uint64_t>(count) > opened.size - opened.at) return FLUID_FAILED;
    const auto size = static_cast<std::size_t>(count);
    auto* bytes = static_cast<std::uint8_t*>(into);
    if (!(opened.view ? opened.view->read(opened.at, bytes, size)
                      : readAt(opened.file.get(), opened.at, bytes, size)))
        return FLUID_FAILED;
    opened.at += size;
    return FLUID_OK;
}

int seekForFluid(void* handle, fluid_long_long_t offset, int origin) {
    auto& opened = *static_cast<Opened*>(handle);
    const std::uint64_t from = origin == SEEK_CUR ? opened.at : origin == SEEK_END ? opened.size : 0;
    const fluid_long_long_t to = static_cast<fluid_long_long_t>(from) + offset;
    if (to < 0 || static_cast<std::uint64_t>(to) > opened.size) return FLUID_FAILED;
    opened.at = static_cast<std::uint64_t>(to);
    return FLUID_OK;
}

fluid_long_long_t tellForFluid(void* handle) {
    return static_cast<fluid_long_long_t>(static_cast<Opened*>(handle)->at);
}

int closeForFluid(void* handle) {
    delete static_cast<Opened*>(handle);
    return FLUID_OK;
}

} // namespace

ViewReading::ViewReading(const SoundFontView& view) : outer_(std::exchange(reading, &view)) {}

ViewReading::~ViewReading() {
    reading = outer_;
}

bool addViewLoader(fluid_settings_t* settings, fluid_synth_t* synth) {
    fluid_sfloader_t* loader = new_fluid_defsfloader(settings);
    if (!loader) return false;
    if (fluid_sfloader_set_callbacks(loader, openForFluid, readForFluid, seekForFluid, tellForFluid,
                                     closeForFluid) != FLUID_OK) {
        delete_fluid_sfloader(loader);
        return false;
    }
    fluid_synth_add_sfloader(synth, loader);
    return true;
}

} // namespace pantrino
