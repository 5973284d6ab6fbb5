/*
 * Stores each distinct box text once and returns its index, which stays valid because texts are
 * only appended.
 */
#include "ledger.h"

#include <algorithm>

namespace pantrino {

std::optional<std::uint16_t> Ledger::place(std::string_view text) {
    if (text.size() > maxTextBytes) {
        // Cut before a whole character.
        std::size_t end = maxTextBytes;
        // Bytes of the form 10xxxxxx continue a UTF-8 character, so the cut moves back to that
        // character's first byte.
        while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
            --end;
        text = text.substr(0, end);
    }
    const auto found = std::find(texts_.begin(), texts_.end(), text);
    if (found != texts_.end()) return static_cast<std::uint16_t>(found - texts_.begin());
    if (texts_.size() >= maxTexts) return std::nullopt;
    texts_.emplace_back(text);
    return static_cast<std::uint16_t>(texts_.size() - 1);
}

} // namespace pantrino
