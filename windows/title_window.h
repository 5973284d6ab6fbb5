#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include <QWidget>

#include "control_registry.h"
#include "game_services.h"
#include "layout_builder.h"
#include "savefile/save_point.h"
#include "shop/shop_state.h"

namespace pantrino {

// f0, the title: new game, continue, tricks and difficulty. It writes into the shop's state directly.
class TitleWindow : public QWidget {
  public:
    // beforeOrder runs before every order the title starts: the shop's widgets are made by then; afterOrder
    // after it.
    TitleWindow(
        ShopState& state, World& world, GameServices& services, ControlRegistry& registry,
        SavePoint& savePoint, std::function<void()> endProgram, std::function<void()> beforeOrder,
        std::function<void(Control)> afterOrder = [](Control) {});

    QWidget* control(std::string_view name) const;
    QWidget* control(Control c) const;
    const WindowControls& controls() const { return controls_; }
    // A click on a button of this window.
    void click(Control c);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    ShopState& state_;
    World& world_;
    GameServices& services_;
    SavePoint& savePoint_;
    std::function<void()> endProgram_;
    std::function<void()> beforeOrder_;
    std::function<void(Control)> afterOrder_;
    WindowControls controls_;
};

} // namespace pantrino
