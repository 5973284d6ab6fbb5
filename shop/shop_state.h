#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "field.h"
#include "heirloom.h"
#include "tune_code.h"

namespace pantrino {

class World;

// The whole game as named fields, each a number and the text shown for it. The shop window owns the one
// instance; its labels follow every write. setText() reads the text's number; set() keeps the number and
// writes its text when it is first read, so that the rules work on numbers without parsing texts.
class ShopState {
  public:
    using Listener = std::function<void(Field, const std::string&)>;

    ShopState();

    const std::string& text(Field f) const {
        if (f == freshField_ && freshen_ && !freshening_) freshen();
        if (unwritten_[index(f)]) writeText(f);
        return texts_[index(f)];
    }
    void setText(Field f, std::string_view text);

    // The field read as a number.
    double valueOf(Field f) const { return values_[index(f)]; }
    // Writes the number back as the field's text.
    void set(Field f, double value);

    // A whole number from 0 to n-1, also written as the latest draw.
    int drawInt(World& world, int n);

    // The heirloom field as the sword's state; a number no state has (from a hand-edited save) is none of
    // them.
    bool heirloomIs(Heirloom h) const { return valueOf(Field::heirloom) == static_cast<int>(h); }
    void setHeirloom(Heirloom h) { set(Field::heirloom, static_cast<int>(h)); }

    // Asks the music window for a change of tune.
    void requestTune(World& world, TuneCode code);
    // Whether the tune request field holds this request.
    bool tuneRequested(TuneCode code) const { return valueOf(Field::tuneRequest) == static_cast<int>(code); }
    // The music window has served the request.
    void clearTuneRequest() { set(Field::tuneRequest, static_cast<int>(TuneCode::none)); }

    // Called after every write that gives a field a text, with the field and the text. A number written
    // over the same number leaves the text as it was and tells no one.
    void addListener(Listener listener) { listeners_.push_back(std::move(listener)); }

    // One field whose text something outside brings up to date before every read (the status line the
    // music window keeps, copied into the status mirror when read rather than every millisecond). Not called
    // again while it runs, so that it may write and read the field itself.
    void freshenBeforeReading(Field f, std::function<void()> freshen) {
        freshField_ = f;
        freshen_ = std::move(freshen);
    }

  private:
    static std::size_t index(Field f) { return static_cast<std::size_t>(f); }

    void notify(Field f);
    void writeText(Field f) const;
    void freshen() const;

    // A number set() writes is written out as text when the text is first read: by a listener at once,
    // otherwise on demand, so that rules run without labels write no texts they do not read.
    mutable std::array<std::string, fieldCount> texts_;
    std::array<double, fieldCount> values_{};
    std::array<bool, fieldCount> plain_{};             // the text is the one set() writes for its number
    mutable std::array<bool, fieldCount> unwritten_{}; // that text is yet to be written
    std::vector<Listener> listeners_;
    Field freshField_ = Field::statusMirror;
    std::function<void()> freshen_;
    mutable bool freshening_ = false;
};

} // namespace pantrino
