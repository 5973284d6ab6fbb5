#pragma once

#include <map>

#include <QPointer>
#include <QWidget>

#include "shop/world.h"

namespace pantrino {

// Which widget stands for each control the rules show and hide. Windows register themselves and their
// controls as they are made.
class ControlRegistry final : public Screen {
  public:
    void add(Control c, QWidget* widget) { widgets_[c] = widget; }
    QWidget* find(Control c) const {
        auto it = widgets_.find(c);
        return it == widgets_.end() ? nullptr : it->second.data();
    }
    void setVisible(Control c, bool visible) override {
        // A control that does not exist yet (the music window before the first tick) has nothing to show.
        if (QWidget* w = find(c)) w->setVisible(visible);
    }

  private:
    std::map<Control, QPointer<QWidget>> widgets_;
};

} // namespace pantrino
