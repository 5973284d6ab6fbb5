#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shop/title_orders.h"

namespace pantrino {

// One ended day as the player saw it: the board's texts at its end and the boxes it brought.
struct LedgerDay {
    std::int64_t running = 0; // days ended since 始めから, this one included
    std::string day;          // the day as the board showed it while it lasted
    std::string nextDay;      // the day the board showed after its end: 1 after the forced sale
    int heirloom = 0;         // the sword's state at its end: 0 held, 1 sold, 2 bought back
    std::string funds;
    std::string stock;
    std::string sold;
    double spent = 0;                // what the day's orders and goods cost, in G
    std::vector<std::uint16_t> news; // the day's boxes, in order, as places in Ledger::texts
};

// The account of the days of one game. A box's text is kept once, however many days bring it.
class Ledger {
  public:
    // The most different texts, and the most boxes a day keeps: the rules know about fifty texts and a
    // day brings a dozen boxes at most.
    static constexpr std::size_t maxTexts = 1000;
    static constexpr std::size_t maxNewsPerDay = 24;
    // The longest text kept: the longest a customer says is under 500 bytes.
    static constexpr std::size_t maxTextBytes = 4096;

    // The game's difficulty, when the ledger goes back to its 始めから; nothing for a game continued
    // without its ledger, whose running count may then start late.
    std::optional<Difficulty> difficulty;
    std::vector<LedgerDay> days;

    const std::vector<std::string>& texts() const { return texts_; }
    std::string_view text(std::uint16_t place) const {
        return place < texts_.size() ? std::string_view(texts_[place]) : std::string_view();
    }
    // The place of a text, added if new; nothing when the ledger holds as many texts as it may.
    std::optional<std::uint16_t> place(std::string_view text);

  private:
    std::vector<std::string> texts_;
};

} // namespace pantrino
