#include "heirloom_story.h"

#include <optional>
#include <string_view>

#include "story_lines.h"

namespace pantrino {
namespace {

// itks
constexpr double held = 0;
constexpr double sold = 1;
constexpr double boughtBack = 2;

// Tune requests.
constexpr int mainTune = 1;
constexpr int forcedSaleTune = 2;
constexpr int buyBackTune = 3;

constexpr double salePrice = 20000;
// The merchant asks for more than he then takes.
constexpr double buyBackSavings = 50001;
constexpr double buyBackPrice = 20000;

// Why the click on "家宝を買う" is refused, if it is.
std::optional<std::string_view> refusal(const ShopState& s) {
    const double heirloom = s.valueOf(Field::itks);
    if (heirloom == held) return story_lines::stillHeld;
    if (heirloom == boughtBack) return story_lines::alreadyBoughtBack;
    if (s.valueOf(Field::kane) < buyBackSavings) return story_lines::notEnoughSaved;
    return std::nullopt;
}

template <typename Lines> void say(World& w, const Lines& lines) {
    for (auto line : lines)
        w.message(line);
}

} // namespace

void forcedSale(ShopState& s, World& w) {
    s.requestTune(w, forcedSaleTune);
    say(w, story_lines::forcedSale);
    s.set(Field::tks, 1);
    s.set(Field::itks, sold);
    s.set(Field::kane, s.valueOf(Field::kane) + salePrice);
    w.hide(Control::kahou);
}

void kindMerchantAdvice(ShopState& s, World& w) {
    s.requestTune(w, mainTune);
    say(w, story_lines::kindMerchantAdvice);
}

void buyHeirloom(ShopState& s, World& w) {
    if (const auto no = refusal(s)) {
        w.message(*no);
        return;
    }
    w.message(story_lines::buyBackGreeting);
    s.requestTune(w, buyBackTune);
    say(w, story_lines::buyBack);
    s.set(Field::kane, s.valueOf(Field::kane) - buyBackPrice);
    s.set(Field::itks, boughtBack);
    w.show(Control::kahou);
}

void clickSword(World& w) {
    w.message(story_lines::swordShines);
}

void clickOpinionBox(const ShopState& s, World& w) {
    w.message(s.valueOf(Field::itks) == boughtBack ? story_lines::opinionBoxTrickHint
                                                   : story_lines::opinionBoxEmpty);
}

} // namespace pantrino
