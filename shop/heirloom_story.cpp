/*
 * Moves the family sword from held to sold in forcedSale, and from sold to bought back in
 * buyHeirloom once refusal finds no objection. Both request their tune and show their lines before
 * changing funds and state, and they hide or show the sword's picture to match. Nothing here leads
 * back to held.
 */
#include "heirloom_story.h"

#include <optional>
#include <string_view>

#include "story_lines.h"

namespace pantrino {
namespace {

constexpr double salePrice = 20000;
// The merchant asks for more than he then takes.
constexpr double buyBackSavings = 50001;
constexpr double buyBackPrice = 20000;

// Why the click on "家宝を買う" is refused, if it is.
std::optional<std::string_view> refusal(const ShopState& s) {
    if (s.heirloomIs(Heirloom::held)) return story_lines::stillHeld;
    if (s.heirloomIs(Heirloom::boughtBack)) return story_lines::alreadyBoughtBack;
    // Funds of 50000 are refused; 50001 pass and leave 30001 after the price.
    if (s.valueOf(Field::funds) < buyBackSavings) return story_lines::notEnoughSaved;
    return std::nullopt;
}

template <typename Lines> void say(World& w, const Lines& lines) {
    for (auto line : lines)
        w.message(line);
}

} // namespace

void forcedSale(ShopState& s, World& w) {
    s.requestTune(w, TuneCode::forcedSale);
    say(w, story_lines::forcedSale);
    // Restarting the count lets endDay give the kind merchant's advice two day ends later, when
    // the day reaches 3.
    s.set(Field::day, 1);
    s.setHeirloom(Heirloom::sold);
    // The price is added to the debt, so funds of -300 become 19700.
    s.set(Field::funds, s.valueOf(Field::funds) + salePrice);
    w.hide(Control::heirloomSword);
}

void kindMerchantAdvice(ShopState& s, World& w) {
    s.requestTune(w, TuneCode::main);
    say(w, story_lines::kindMerchantAdvice);
}

void buyHeirloom(ShopState& s, World& w) {
    if (const auto no = refusal(s)) {
        w.message(*no);
        return;
    }
    w.message(story_lines::buyBackGreeting);
    s.requestTune(w, TuneCode::buyBack);
    say(w, story_lines::buyBack);
    s.set(Field::funds, s.valueOf(Field::funds) - buyBackPrice);
    s.setHeirloom(Heirloom::boughtBack);
    w.show(Control::heirloomSword);
}

void clickSword(World& w) {
    w.message(story_lines::swordShines);
}

void clickOpinionBox(const ShopState& s, World& w) {
    w.message(s.heirloomIs(Heirloom::boughtBack) ? story_lines::opinionBoxTrickHint
                                                 : story_lines::opinionBoxEmpty);
}

} // namespace pantrino
