#pragma once

#include <string>
#include <string_view>

#include "control.h"

namespace pantrino {

// The modal boxes a rule waits on.
class Dialogs {
public:
    virtual ~Dialogs() = default;
    // OK-only message box.
    virtual void message(std::string_view text) = 0;
    // Yes/No box with the question icon; true for Yes.
    virtual bool askYesNo(std::string_view text, std::string_view title) = 0;
    // Input box; an empty text when cancelled.
    virtual std::string input(std::string_view prompt, std::string_view title,
                              std::string_view defaultAnswer) = 0;
};

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // Seeds the generator; called once, when the title window is made.
    virtual void seed() {}
    // A uniform value in [0, 1).
    virtual double uniform() = 0;
};

// Everything a rule may do to the world outside the shop's fields.
class World : public Dialogs, public RandomSource {
public:
    virtual void setVisible(Control control, bool visible) = 0;
    void show(Control c) { setVisible(c, true); }
    void hide(Control c) { setVisible(c, false); }
};

} // namespace pantrino
