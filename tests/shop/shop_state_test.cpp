#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shop/number_text.h"
#include "shop/shop_state.h"

namespace pantrino {
namespace {

// The rules read the number kept beside each text: after any write it must be what the text reads as.
TEST(ShopState, EachFieldsNumberIsWhatItsTextReads) {
    ShopState state;
    for (const auto& info : fieldTable) {
        SCOPED_TRACE(std::string(info.name));
        EXPECT_EQ(state.valueOf(info.field), valueOf(state.text(info.field)));
    }

    const double written[] = {0,
                              -0.0,
                              2000,
                              -950,
                              12.5,
                              1e15,
                              999999999999999,
                              -1e300,
                              1e-300,
                              1.0 / 3,
                              std::nan(""),
                              std::numeric_limits<double>::infinity()};
    for (double v : written) {
        SCOPED_TRACE(v);
        state.set(Field::funds, v);
        const double read = valueOf(state.text(Field::funds));
        EXPECT_EQ(state.valueOf(Field::funds), read);
        EXPECT_EQ(std::signbit(state.valueOf(Field::funds)), std::signbit(read));
    }

    // Texts as a save file or a hand may give them.
    const char* texts[] = {"100", "99.5", "-0", " 7 ", "12abc", "abc", "", "1e999", "007"};
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        state.setText(Field::signboardPaint, t);
        EXPECT_EQ(state.text(Field::signboardPaint), t);
        EXPECT_EQ(state.valueOf(Field::signboardPaint), valueOf(t));
        EXPECT_EQ(std::signbit(state.valueOf(Field::signboardPaint)), std::signbit(valueOf(t)));
    }
}

// A number written over a field that already holds it is its text again, however the text was written.
TEST(ShopState, WritingAFieldsOwnNumberGivesItsPlainText) {
    ShopState state;
    std::string told;
    state.addListener([&](Field, const std::string& text) { told = text; });
    const char* texts[] = {"007", " 7", "7.0", "7abc", "7"};
    for (const char* t : texts) {
        SCOPED_TRACE(t);
        state.setText(Field::stock, t);
        state.set(Field::stock, 7);
        EXPECT_EQ(state.text(Field::stock), "7");
        EXPECT_EQ(told, "7");
    }
}

// Unread, a number's text is written only when read: the text read is still the last write's, whatever came
// before it.
TEST(ShopState, ATextReadLateIsTheLastWrites) {
    struct Write {
        const char* text; // written as a text, or else
        double value;     // written as a number
    };
    struct Case {
        std::vector<Write> writes;
        const char* read;
    };
    const Case cases[] = {
        {{{nullptr, 5}, {nullptr, 12}}, "12"},    {{{nullptr, 5}, {"abc", 0}}, "abc"},
        {{{"007", 0}, {nullptr, 7}}, "7"},        {{{nullptr, 7}, {"007", 0}, {nullptr, 7}}, "7"},
        {{{nullptr, 1.5}, {nullptr, -0.0}}, "0"}, {{{nullptr, 123456}, {nullptr, -3}}, "-3"},
    };
    for (const auto& c : cases) {
        ShopState state;
        for (const auto& w : c.writes)
            w.text ? state.setText(Field::goodsSold, w.text) : state.set(Field::goodsSold, w.value);
        EXPECT_EQ(state.text(Field::goodsSold), c.read);
        EXPECT_EQ(state.valueOf(Field::goodsSold), valueOf(c.read));
    }
}

} // namespace
} // namespace pantrino
