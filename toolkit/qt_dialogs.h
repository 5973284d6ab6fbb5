#pragma once

#include <QPointer>
#include <QWidget>

#include "world.h"

namespace pantrino {

// The game's modal boxes, parented to the window that asks.
class QtDialogs final : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent) : parent_(parent) {}

    void message(std::string_view text) override;
    bool askYesNo(std::string_view text, std::string_view title) override;
    std::string input(std::string_view prompt, std::string_view title,
                      std::string_view defaultAnswer) override;

private:
    QPointer<QWidget> parent_;
};

} // namespace pantrino
