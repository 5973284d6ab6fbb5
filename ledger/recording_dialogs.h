#pragma once

#include <string>
#include <string_view>

#include "day_recorder.h"
#include "shop/world.h"

namespace pantrino {

// The game's boxes, each message also told to the ledger's recorder: the rules' World is made of these.
class RecordingDialogs : public Dialogs {
  public:
    RecordingDialogs(Dialogs& shown, DayRecorder& recorder) : shown_(shown), recorder_(recorder) {}

    void message(std::string_view text) override {
        recorder_.heard(text);
        shown_.message(text);
    }
    bool askYesNo(std::string_view text, std::string_view title) override {
        return shown_.askYesNo(text, title);
    }
    EndAnswer askBeforeEnd(std::string_view text, std::string_view title) override {
        return shown_.askBeforeEnd(text, title);
    }
    std::string input(std::string_view prompt, std::string_view title, std::string_view answer) override {
        return shown_.input(prompt, title, answer);
    }

  private:
    Dialogs& shown_;
    DayRecorder& recorder_;
};

} // namespace pantrino
