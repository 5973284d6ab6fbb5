#pragma once

#include <map>
#include <memory>

#include <QPointer>
#include <QWidget>

#include "world.h"

namespace pantrino {

// Which widget stands for each control the rules show and hide. Windows register themselves as they are made.
class ControlRegistry {
public:
    void add(Control c, QWidget* widget) { widgets_[c] = widget; }
    QWidget* find(Control c) const {
        auto it = widgets_.find(c);
        return it == widgets_.end() ? nullptr : it->second.data();
    }

private:
    std::map<Control, QPointer<QWidget>> widgets_;
};

// The rules' world as one window gives it: that window's boxes, the game's generator, the registered controls.
class QtWorld final : public World {
public:
    QtWorld(std::unique_ptr<Dialogs> dialogs, RandomSource& random, const ControlRegistry& controls)
        : dialogs_(std::move(dialogs)), random_(random), controls_(controls) {}

    void message(std::string_view text) override { dialogs_->message(text); }
    bool askYesNo(std::string_view text, std::string_view title) override {
        return dialogs_->askYesNo(text, title);
    }
    std::string input(std::string_view prompt, std::string_view title, std::string_view def) override {
        return dialogs_->input(prompt, title, def);
    }
    void seed() override { random_.seed(); }
    double uniform() override { return random_.uniform(); }
    void setVisible(Control c, bool visible) override {
        // A control that does not exist yet (the music window before the first tick) has nothing to show.
        if (QWidget* w = controls_.find(c)) w->setVisible(visible);
    }

private:
    std::unique_ptr<Dialogs> dialogs_;
    RandomSource& random_;
    const ControlRegistry& controls_;
};

} // namespace pantrino
