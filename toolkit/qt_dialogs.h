#pragma once

#include <functional>
#include <map>

#include <QDialogButtonBox>
#include <QIcon>

#include <QPointer>
#include <QWidget>

#include "shop/world.h"

namespace pantrino {

// The game's modal boxes, each parented to the window that parent gives when it opens.
class QtDialogs final : public Dialogs {
  public:
    explicit QtDialogs(std::function<QWidget*()> parent) : parent_(std::move(parent)) {}
    explicit QtDialogs(QWidget* parent) : QtDialogs([p = QPointer<QWidget>(parent)] { return p.data(); }) {}

    void message(std::string_view text) override;
    bool askYesNo(std::string_view text, std::string_view title) override;
    EndAnswer askBeforeEnd(std::string_view text, std::string_view title) override;
    std::string input(std::string_view prompt, std::string_view title,
                      std::string_view defaultAnswer) override;

  private:
    void shareButtonIcons(QDialogButtonBox& buttons);

    std::function<QWidget*()> parent_;
    // The icons the boxes' buttons show, kept from the first box: the style makes a fresh icon for every new
    // button, and each fresh icon left its pixmaps in Qt's pixmap cache, a box at a time, over a long game.
    std::map<QDialogButtonBox::StandardButton, QIcon> buttonIcons_;
};

} // namespace pantrino
