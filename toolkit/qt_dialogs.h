#pragma once

#include <functional>

#include <QPointer>
#include <QWidget>

#include "world.h"

namespace pantrino {

// The game's modal boxes, each parented to the window that parent gives when it opens.
class QtDialogs final : public Dialogs {
  public:
    explicit QtDialogs(std::function<QWidget*()> parent) : parent_(std::move(parent)) {}
    explicit QtDialogs(QWidget* parent) : QtDialogs([p = QPointer<QWidget>(parent)] { return p.data(); }) {}

    void message(std::string_view text) override;
    bool askYesNo(std::string_view text, std::string_view title) override;
    std::string input(std::string_view prompt, std::string_view title,
                      std::string_view defaultAnswer) override;

  private:
    std::function<QWidget*()> parent_;
};

} // namespace pantrino
