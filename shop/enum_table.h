#pragma once

#include <cstddef>

namespace pantrino {

// Whether a table indexed by an enum has one row per enumerator, in its order: row i names enumerator i, and
// the last row the last enumerator. A row added or left out anywhere fails the check that uses this.
template <typename Table, typename Key, typename Enum>
constexpr bool followsEnum(const Table& table, Key key, Enum last) {
    for (std::size_t i = 0; i < table.size(); ++i)
        if (static_cast<std::size_t>(table[i].*key) != i) return false;
    return table.size() == static_cast<std::size_t>(last) + 1;
}

} // namespace pantrino
