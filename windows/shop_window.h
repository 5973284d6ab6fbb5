#pragma once

#include <array>
#include <functional>
#include <string_view>

#include <QLabel>
#include <QWidget>

#include "layout_builder.h"
#include "shop/shop_state.h"
#include "toolkit/live_label.h"

namespace pantrino {

// F1, the shop: shows the game's ShopState on its labels and passes every click and close on.
class ShopWindow : public QWidget {
  public:
    struct Handlers {
        std::function<void(Control)> click; // a button or picture of this window
        std::function<void()> close;        // the desktop's close
        std::function<void()> showing;      // runs before the window first shows
    };
    explicit ShopWindow(Handlers handlers);

    QWidget* control(std::string_view name) const;
    QWidget* control(Control c) const;
    WindowControls& controls() { return controls_; }

    // Makes the widgets from the layout table; every label named for a field then follows that field.
    void build(ShopState& state);
    // While set, the status mirror's label shows this line as it came instead of its field's UTF-8.
    void showMirroring(const QString* line) { mirroring_ = line; }

    void setVisible(bool visible) override;

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    Handlers handlers_;
    WindowControls controls_;
    std::array<QLabel*, fieldCount> fieldLabels_{};        // the label of each field
    std::array<LiveLabel*, fieldCount> fieldLiveLabels_{}; // or its live label: the status mirror's
    const QString* mirroring_ = nullptr;                   // the line being copied into the status mirror
};

} // namespace pantrino
