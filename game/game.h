#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>

#include <QObject>
#include <QTimer>

#include "savefile/save_point.h"
#include "shop/shop_state.h"
#include "windows/control_registry.h"
#include "windows/game_services.h"

namespace pantrino {

class FrmMain;
class GameMenu;
class GameZoom;
class LedgerKeeper;
class ShopWindow;
class TitleWindow;

// The game's parts and the order they start in: the one ShopState, the rules' world, the save point, the
// title and shop windows, the menu and the hidden music window. Made, it shows the title; the shop's
// widgets and the music follow the title's first paint.
class Game : public QObject {
  public:
    explicit Game(GameServices& services);
    ~Game() override;

    ShopState& state() { return state_; }
    ShopWindow& shop() { return *shop_; }
    TitleWindow& title() { return *title_; }
    // A control of the shop, by its object name or its Control.
    QWidget* control(std::string_view name) const;
    QWidget* control(Control c) const;
    // Every control of the three windows, as the rules show and hide them.
    const ControlRegistry& registry() const { return registry_; }
    GameZoom& zoom() { return *zoom_; }
    FrmMain* musicWindow() { return music_.get(); }
    QTimer& timer1() { return timer1_; }
    // The ledger of the game under way, and its window (帳簿, the key L).
    LedgerKeeper& ledger() { return *ledger_; }

    // Makes the shop's widgets and starts Timer1, once: after the title's first paint, or before the first
    // order from the title or the first show of the shop, whichever comes first.
    void finishStartUp();
    // The beat of Timer1, once after the start-up: makes the music window, and copies its status line into
    // the status mirror, as every read of it does after it.
    void tick();
    // A click on a button or picture of the shop.
    void click(Control c);
    // "ゲーム終了", and closing either window through its frame: asks first when play that could be saved is
    // not, then ends the program.
    void endProgram();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The status mirror <- the music window's status line as the clock has it now.
    void mirror();
    // Whether the shop may be saved: no trick has hidden 保存.
    bool savable() const;

    GameServices& services_;
    ShopState state_;
    SavePoint savePoint_;
    std::unique_ptr<LedgerKeeper> ledger_; // hears the boxes of the world below
    ControlRegistry registry_;
    std::unique_ptr<Dialogs> ownDialogs_; // the game's boxes, when the services give none
    // The one world of the rules, whichever window starts them.
    std::unique_ptr<World> world_;
    std::unique_ptr<ShopWindow> shop_;
    GameMenu* menu_; // F1 and the context menu of both windows, the shop's child
    GameZoom* zoom_; // the zoom of both windows, the shop's child
    std::unique_ptr<FrmMain> music_;
    std::optional<std::uint64_t>
        mirrored_; // the music window's status changes, as the mirror last copied them
    std::unique_ptr<TitleWindow> title_;
    QTimer timer1_;
    bool startedUp_ = false;
    bool askingToEnd_ = false; // the question is up: a second close waits for its answer

    // How long the shop waits for the title's first paint at most.
    static constexpr int titlePaintWait = 500; // ms
};

} // namespace pantrino
