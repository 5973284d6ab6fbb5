/*
 * Keeps the saved fields' texts from the latest mark and compares by text, so a field changed and
 * then restored no longer counts as unsaved.
 */
#include "save_point.h"

namespace pantrino {

void SavePoint::mark(const ShopState& state) {
    ++marks_;
    auto& marked = marked_.emplace();
    for (std::size_t i = 0; i < savedFields.size(); ++i)
        marked[i] = state.text(savedFields[i]);
}

bool SavePoint::unsaved(const ShopState& state) const {
    if (!marked_) return false;
    for (std::size_t i = 0; i < savedFields.size(); ++i)
        if ((*marked_)[i] != state.text(savedFields[i])) return true;
    return false;
}

} // namespace pantrino
