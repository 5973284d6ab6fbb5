#include "sound_font_view.h"

#include <algorithm>
#include <cstring>

namespace pantrino {

SoundFontView::SoundFontView(const SoundFontFile& file, SoundFontSubset subset)
    : file_(file), subset_(std::move(subset)) {
    const std::uint64_t samplesSize = file.samplesSize() + (file.samplesSize() & 1);
    samplesEnd_ = 12 + file.info().size() + samplesSize;
    const auto riffSize = static_cast<std::uint32_t>(size() - 8);
    front_ = {'R', 'I', 'F', 'F'};
    for (int shift = 0; shift < 32; shift += 8)
        front_.push_back(static_cast<std::uint8_t>(riffSize >> shift));
    front_.insert(front_.end(), {'s', 'f', 'b', 'k'});
    front_.insert(front_.end(), file.info().begin(), file.info().end());
}

bool SoundFontView::read(std::uint64_t at, std::uint8_t* into, std::size_t size) const {
    if (at > this->size() || size > this->size() - at) return false;
    // The three parts in turn: what is kept here, the samples in the file (and a padding byte, when their
    // size is odd), the tables kept here.
    const std::uint64_t samplesAt = front_.size(), samplesEnd = samplesAt + file_.samplesSize();
    while (size > 0) {
        std::size_t part;
        if (at < samplesAt) {
            part = static_cast<std::size_t>(std::min<std::uint64_t>(size, samplesAt - at));
            std::memcpy(into, front_.data() + at, part);
        } else if (at < samplesEnd) {
            part = static_cast<std::size_t>(std::min<std::uint64_t>(size, samplesEnd - at));
            if (!file_.read(file_.samplesAt() + (at - samplesAt), into, part)) return false;
        } else if (at < samplesEnd_) {
            part = static_cast<std::size_t>(std::min<std::uint64_t>(size, samplesEnd_ - at));
            std::memset(into, 0, part);
        } else {
            part = size;
            std::memcpy(into, subset_.tables.data() + (at - samplesEnd_), part);
        }
        into += part;
        at += part;
        size -= part;
    }
    return true;
}

} // namespace pantrino
