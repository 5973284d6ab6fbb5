#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ledger.h"
#include "shop/control.h"
#include "shop/shop_state.h"

namespace pantrino {

// Keeps the ledger of the game being played, beside the rules: told of each order before and after it runs
// and of each box a rule shows, it adds a day at each day's end. The boxes of the day's end are its news,
// and so are those of a buy-back, which come before them on the same day.
class DayRecorder {
  public:
    // Told when a day has been added (false) or the whole ledger replaced (true).
    using Listener = std::function<void(bool replaced)>;

    const Ledger& ledger() const { return ledger_; }
    void setListener(Listener listener) { listener_ = std::move(listener); }

    // 始めから at this difficulty: an empty ledger whose days count from 1.
    void startNew(Difficulty difficulty);
    // 続きから with the ledger read beside the save, already matched to it; the count goes on from its last
    // day, or, without one, from the saved day while the sword is still held (no day was lost yet).
    void continueWith(Ledger ledger, const ShopState& state);

    // Around every order of the shop window.
    void beforeOrder(Control c, const ShopState& state);
    void afterOrder(Control c, const ShopState& state);
    // A box a rule shows.
    void heard(std::string_view text);

    // The running count of the day under way.
    std::int64_t runningDay() const { return nextRunning_; }

  private:
    void replaced();

    Ledger ledger_;
    Listener listener_;
    std::int64_t nextRunning_ = 1;
    double spent_ = 0;           // by the day's orders so far
    double fundsBefore_ = 0;     // as the order under way found them
    std::string dayBefore_;      // the day the day's end under way ends
    bool listening_ = false;     // the boxes heard are the day's news
    std::size_t newsBefore_ = 0; // the news before a buy-back, kept if it fails
    bool boughtBackBefore_ = false;
    std::vector<std::uint16_t> news_;
};

} // namespace pantrino
