#include "shop_state.h"

#include <cmath>

#include "number_text.h"
#include "world.h"

namespace pantrino {

ShopState::ShopState() {
    for (const auto& info : fieldTable)
        texts_[index(info.field)] = std::string(info.initialText);
}

void ShopState::setText(Field f, std::string text) {
    texts_[index(f)] = std::move(text);
    for (const auto& listener : listeners_)
        listener(f, texts_[index(f)]);
}

double ShopState::valueOf(Field f) const {
    return pantrino::valueOf(text(f));
}

void ShopState::set(Field f, double value) {
    setText(f, textOf(value));
}

int ShopState::drawInt(World& world, int n) {
    const double u = world.uniform();
    int k = static_cast<int>(std::floor(n * u));
    // A source that returns exactly 1 must still give a value below n.
    if (k >= n) k = n - 1;
    if (k < 0) k = 0;
    set(Field::kbk, k);
    return static_cast<int>(valueOf(Field::kbk));
}

void ShopState::requestTune(World& world, TuneCode code) {
    set(Field::oh, static_cast<int>(code));
    world.show(Control::frmMain);
}

} // namespace pantrino
