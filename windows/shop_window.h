#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "control_registry.h"
#include "game_services.h"
#include "layout_builder.h"
#include "savefile/save_point.h"
#include "shop/shop_state.h"

namespace pantrino {

class FrmMain;
class GameMenu;
class TitleWindow;

// F1, the shop: owns the game's one ShopState, shows it on its labels, and starts every order.
class ShopWindow : public QWidget {
  public:
    // Made hidden; making it shows the title window.
    explicit ShopWindow(GameServices& services);
    ~ShopWindow() override;

    ShopState& state() { return state_; }
    QWidget* control(std::string_view name) const;
    QWidget* control(Control c) const;
    TitleWindow& title() { return *title_; }
    // Every control of the three windows, as the rules show and hide them.
    const ControlRegistry& registry() const { return registry_; }
    FrmMain* musicWindow() { return music_.get(); }
    QTimer& timer1() { return timer1_; }

    // Makes the shop's widgets and starts Timer1, once: after the title's first paint, or before the first
    // order from the title or the first show of the shop, whichever comes first.
    void finishStartUp();
    // The beat of Timer1, once after the start-up: makes the music window, and copies its status line into
    // the status mirror, as every read of it does after it.
    void tick();
    // A click on a button or picture of this window.
    void click(Control c);
    // "ゲーム終了", and closing either window through its frame: asks first when play that could be saved is
    // not, then ends the program.
    void endProgram();

    void setVisible(bool visible) override;

  protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The status mirror <- the music window's status line as the clock has it now.
    void mirror();

    GameServices& services_;
    ShopState state_;
    SavePoint savePoint_;
    ControlRegistry registry_;
    WindowControls controls_;
    std::array<QLabel*, fieldCount> fieldLabels_{};        // the label of each field
    std::array<LiveLabel*, fieldCount> fieldLiveLabels_{}; // or its live label: the status mirror's
    std::unique_ptr<Dialogs> ownDialogs_;                  // the game's boxes, when the services give none
    // The one world of the rules, whichever window starts them.
    std::unique_ptr<World> world_;
    GameMenu* menu_; // F1 and the context menu of both windows
    std::unique_ptr<FrmMain> music_;
    std::optional<std::uint64_t>
        mirrored_;                       // the music window's status changes, as the mirror last copied them
    const QString* mirroring_ = nullptr; // the line being copied into the status mirror
    std::unique_ptr<TitleWindow> title_;
    QTimer timer1_;
    bool startedUp_ = false;
    bool askingToEnd_ = false; // the question is up: a second close waits for its answer

    // How long the shop waits for the title's first paint at most.
    static constexpr int titlePaintWait = 500; // ms
};

} // namespace pantrino
