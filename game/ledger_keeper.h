#pragma once

#include <filesystem>
#include <memory>

#include <QPointer>
#include <QWidget>

#include "ledger/day_recorder.h"
#include "ledger/recording_dialogs.h"
#include "shop/shop_state.h"
#include "windows/game_services.h"
#include "windows/ledger_window.h"

namespace pantrino {

// The ledger of the game under way: recorded from the boxes and orders, written beside the save at each
// save, read back at 続きから, shown in its window, and told at the buy-back with the record.
class LedgerKeeper {
  public:
    LedgerKeeper(ShopState& state, GameServices& services);
    ~LedgerKeeper();

    // The boxes the rules show, each also heard by the ledger.
    Dialogs& dialogs(Dialogs& shown);
    const Ledger& ledger() const { return recorder_.ledger(); }

    // Around each order of the shop. After a buy-back the day count and the record are told in one more
    // box; savable: no trick has hidden the save.
    void beforeOrder(Control c);
    void afterOrder(Control c, World& world, bool savable);
    // After each order of the title; continued: the shop opened from the save.
    void afterTitleOrder(Control c, bool continued);
    // The game has just been saved.
    void saved();

    // 帳簿: shows its window beside the given one, made the first time.
    void open(QWidget& beside);
    LedgerWindow* window() { return window_; }

  private:
    void tellTheEnd(World& world, bool savable);

    ShopState& state_;
    GameServices& services_;
    ReplacedFile file_; // the ledger's, beside the save
    DayRecorder recorder_;
    std::unique_ptr<RecordingDialogs> dialogs_;
    Difficulty chosen_ = Difficulty::standard; // on the title, for the next 始めから
    bool boughtBackBefore_ = false;
    QPointer<LedgerWindow> window_;
};

} // namespace pantrino
