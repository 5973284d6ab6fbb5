#include "shop_state.h"

#include <cmath>

#include "number_text.h"
#include "world.h"

namespace pantrino {

ShopState::ShopState() {
    for (const auto& info : fieldTable) {
        texts_[index(info.field)] = std::string(info.initialText);
        values_[index(info.field)] = pantrino::valueOf(info.initialText);
    }
}

void ShopState::setText(Field f, std::string_view text) {
    values_[index(f)] = pantrino::valueOf(text);
    // Into the text's own buffer: the music window's status line is copied here every millisecond.
    texts_[index(f)].assign(text);
    plain_[index(f)] = false;
    unwritten_[index(f)] = false;
    notify(f);
}

void ShopState::set(Field f, double value) {
    // Writing a field's own number again leaves its text as it is.
    if (plain_[index(f)] && values_[index(f)] == value) return;
    plain_[index(f)] = true;
    values_[index(f)] = numberValue(value);
    unwritten_[index(f)] = true;
    notify(f);
}

void ShopState::writeText(Field f) const {
    // The value kept is what the number's text reads back as, so its text is written from it.
    writeNumber(values_[index(f)], texts_[index(f)]);
    unwritten_[index(f)] = false;
}

void ShopState::freshen() const {
    freshening_ = true;
    freshen_();
    freshening_ = false;
}

void ShopState::notify(Field f) {
    if (listeners_.empty()) return;
    const std::string& written = text(f);
    for (const auto& listener : listeners_)
        listener(f, written);
}

int ShopState::drawInt(World& world, int n) {
    const double u = world.uniform();
    int k = static_cast<int>(std::floor(n * u));
    // A source that returns exactly 1 must still give a value below n.
    if (k >= n) k = n - 1;
    if (k < 0) k = 0;
    set(Field::latestDraw, k);
    return static_cast<int>(valueOf(Field::latestDraw));
}

void ShopState::requestTune(World& world, TuneCode code) {
    set(Field::tuneRequest, static_cast<int>(code));
    world.show(Control::musicWindow);
}

} // namespace pantrino
