#include "customer_voices.h"

#include <cmath>
#include <cstddef>

#include "customer_lines.h"

namespace pantrino {
namespace {

namespace lines = customer_lines;

// Which voice speaks next; a remark may send the customer past the ones in between.
enum class Next { cleanliness, signboard, spirit };

constexpr double lowStock = 10;
constexpr int stockDraw = 100;
constexpr int stockMiddle = 50;
constexpr int levelDraw = 50;
constexpr int remarkDraw = 4;
constexpr double signboardPraised = 90;

constexpr double firstHintDay = 15;
constexpr double hintWeek = 7;
constexpr double cycleTop = 20; // the cycle test lowers the day by weeks while it is above this
constexpr int hintDraw = 100;

// A complaint is the likelier the lower the level: it comes when the level is below a draw.
bool complains(ShopState& s, World& w, Field level) {
    return s.valueOf(level) < s.drawInt(w, levelDraw);
}

Next stockVoice(ShopState& s, World& w) {
    if (!(s.valueOf(Field::stock) < lowStock)) return Next::cleanliness;
    const int k = s.drawInt(w, stockDraw);
    if (k > stockMiddle) w.message(lines::stockLow);
    if (k < stockMiddle) {
        w.message(lines::nothingToBuy);
        return Next::spirit;
    }
    return Next::cleanliness;
}

Next cleanlinessVoice(ShopState& s, World& w) {
    if (!complains(s, w, Field::cleanliness)) return Next::signboard;
    const auto& remark = lines::cleanliness[static_cast<std::size_t>(s.drawInt(w, remarkDraw))];
    w.message(remark.text);
    return remark.skipsSignboard ? Next::spirit : Next::signboard;
}

void signboardVoice(ShopState& s, World& w) {
    if (complains(s, w, Field::signboardPaint))
        w.message(lines::signboard[static_cast<std::size_t>(s.drawInt(w, remarkDraw))]);
    else if (s.valueOf(Field::signboardPaint) > signboardPraised)
        w.message(lines::signboardPraise);
}

void spiritVoice(ShopState& s, World& w) {
    if (complains(s, w, Field::spiritFree))
        w.message(lines::spirit[static_cast<std::size_t>(s.drawInt(w, remarkDraw))]);
}

// The hint cycle's day ← the day, then lowered by weeks while above cycleTop. Computed without the loop: a
// day count read from a save file may be far beyond any played game.
void weeklyCycleTest(ShopState& s) {
    double day = s.valueOf(Field::day);
    if (day > cycleTop) day -= hintWeek * std::ceil((day - cycleTop) / hintWeek);
    s.set(Field::hintCycleDay, day);
}

} // namespace

void customerVoices(ShopState& s, World& w) {
    w.show(Control::opinionBox);
    Next next = stockVoice(s, w);
    if (next == Next::cleanliness) next = cleanlinessVoice(s, w);
    if (next == Next::signboard) signboardVoice(s, w);
    spiritVoice(s, w);
}

void weeklyFlavourHint(ShopState& s, World& w) {
    weeklyCycleTest(s);
    if (s.valueOf(Field::hintCycleDay) != firstHintDay) return;
    w.show(Control::specialStockButton);
    const int k = s.drawInt(w, hintDraw);
    for (const auto& band : lines::hintBands) {
        if (!(band.above < k && k < band.below)) continue;
        w.message(band.text);
        s.set(Field::flavourInDemand, band.flavour);
        return;
    }
}

} // namespace pantrino
