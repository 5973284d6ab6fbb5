#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "field.h"

namespace pantrino {

class World;

// The whole game as named texts. The shop window owns the one instance; its labels follow every write.
class ShopState {
public:
    using Listener = std::function<void(Field, const std::string&)>;

    ShopState();

    const std::string& text(Field f) const { return texts_[index(f)]; }
    void setText(Field f, std::string text);

    // The field read as a number.
    double valueOf(Field f) const;
    // Writes the number back as the field's text.
    void set(Field f, double value);

    // A whole number from 0 to n-1, also written into kbk.
    int drawInt(World& world, int n);
    // Asks the music window for a change of tune.
    void requestTune(World& world, int code);

    // Called after every write, with the field and its new text.
    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }

private:
    static std::size_t index(Field f) { return static_cast<std::size_t>(f); }

    std::array<std::string, fieldCount> texts_;
    std::vector<Listener> listeners_;
};

} // namespace pantrino
