#pragma once

#include <string>
#include <string_view>

#include "control.h"

namespace pantrino {

// The player's answer to the question before the end, when play is unsaved.
enum class EndAnswer { saveAndEnd, endWithoutSaving, stay };

// The modal boxes a rule waits on.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // OK-only message box.
    virtual void message(std::string_view text) = 0;
    // Yes/No box with the question icon; true for Yes.
    virtual bool askYesNo(std::string_view text, std::string_view title) = 0;
    // The question before the end: 保存して終了 (the default), 保存せずに終了, キャンセル (Escape: stay).
    virtual EndAnswer askBeforeEnd(std::string_view text, std::string_view title) = 0;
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

// The pictures, buttons and windows the rules show and hide.
class Screen {
  public:
    virtual ~Screen() = default;
    virtual void setVisible(Control control, bool visible) = 0;
};

// Everything a rule may do to the world outside the shop's fields: the boxes, the generator and the screen,
// each given by whoever runs the rules (the windows, or a test's script).
class World {
  public:
    World(Dialogs& dialogs, RandomSource& random, Screen& screen)
        : dialogs_(dialogs), random_(random), screen_(screen) {}

    void message(std::string_view text) { dialogs_.message(text); }
    bool askYesNo(std::string_view text, std::string_view title) { return dialogs_.askYesNo(text, title); }
    EndAnswer askBeforeEnd(std::string_view text, std::string_view title) {
        return dialogs_.askBeforeEnd(text, title);
    }
    std::string input(std::string_view prompt, std::string_view title, std::string_view defaultAnswer) {
        return dialogs_.input(prompt, title, defaultAnswer);
    }
    double uniform() { return random_.uniform(); }
    void setVisible(Control c, bool visible) { screen_.setVisible(c, visible); }
    void show(Control c) { setVisible(c, true); }
    void hide(Control c) { setVisible(c, false); }

  private:
    Dialogs& dialogs_;
    RandomSource& random_;
    Screen& screen_;
};

} // namespace pantrino
