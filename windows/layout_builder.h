#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include <QLabel>
#include <QWidget>

#include "layout.h"
#include "toolkit/live_label.h"

namespace pantrino {

// The controls of one window as its layout made them, and the rules their clicks start.
class WindowControls {
  public:
    // By object name, for what finds a control by the name it shows to tests and tools.
    QWidget* find(std::string_view name) const;
    QWidget* find(Control c) const;
    QLabel* label(Field f) const;
    LiveLabel* liveLabel(Field f) const;
    // The control a widget of this window stands for, if any.
    std::optional<Control> controlOf(const QWidget& widget) const;
    const std::map<Control, QWidget*>& byControl() const { return byControl_; }
    // Runs the rule a click on the control starts, if it starts one.
    void click(Control c, const Click& click) const;

  private:
    friend WindowControls buildLayout(QWidget&, const WindowLayout&, std::function<void(Control)>);

    std::map<std::string, QWidget*, std::less<>> byName_;
    std::map<Control, QWidget*> byControl_;
    std::map<Control, Order> orders_;
    std::map<Field, QLabel*> labels_;
    std::map<Field, LiveLabel*> liveLabels_;
};

// Makes the window's controls from its layout: places, stacking, visibility, captions, fonts, tab order,
// what a screen reader says of each picture.
// onClick is called with the control of a clicked button or picture.
WindowControls buildLayout(QWidget& window, const WindowLayout& layout, std::function<void(Control)> onClick);

} // namespace pantrino
