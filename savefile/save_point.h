#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "saved_fields.h"
#include "shop/shop_state.h"

namespace pantrino {

// What ending the program now would lose: the saved fields as they stood when the game was last started,
// continued or saved. A day's end always moves the day, and an order that changes the shop changes one of
// them.
class SavePoint {
  public:
    // The shop as it is now is safe: a game has just started or continued, or been saved.
    void mark(const ShopState& state);
    // Whether a day has ended or an order has changed the shop since the mark; never before a game.
    bool unsaved(const ShopState& state) const;
    // How many marks there have been: one more after each start, continue and save.
    std::uint64_t marks() const { return marks_; }

  private:
    std::optional<std::array<std::string, savedFields.size()>> marked_;
    std::uint64_t marks_ = 0;
};

} // namespace pantrino
