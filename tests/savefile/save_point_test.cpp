/*
 * Checks that SavePoint goes by the difference between the saved fields and their values at the
 * last mark, not by whether anything was set.
 */
#include <gtest/gtest.h>

#include "savefile/save_point.h"

namespace pantrino {
namespace {

TEST(SavePoint, UnsavedOnceASavedFieldMovesFromTheMark) {
    ShopState state;
    SavePoint point;
    state.set(Field::funds, 1500);
    EXPECT_FALSE(point.unsaved(state)) << "before any game there is nothing to lose";
    point.mark(state);
    EXPECT_FALSE(point.unsaved(state));
    // The fields the save does not keep lose nothing.
    state.set(Field::goodsSold, 40);
    state.set(Field::flavourInDemand, 3);
    EXPECT_FALSE(point.unsaved(state));
    for (Field saved : savedFields) {
        SCOPED_TRACE(fieldName(saved));
        // Kept as text so that the field is put back exactly as marked; each round then starts
        // from an unchanged state, and a failure points to one field.
        const std::string was = state.text(saved);
        state.set(saved, state.valueOf(saved) + 1);
        EXPECT_TRUE(point.unsaved(state));
        state.setText(saved, was);
        EXPECT_FALSE(point.unsaved(state)) << "back as it was marked";
    }
    state.set(Field::day, 2);
    point.mark(state);
    EXPECT_FALSE(point.unsaved(state)) << "a new mark makes the day safe";
}

} // namespace
} // namespace pantrino
