/*
 * Joins the ledger to the game: passes orders to the recorder, reads and writes the ledger file
 * around the save, and tells the day count at a buy-back. beforeOrder and afterOrder must enclose
 * each shop order, since a buy-back and the day's spending are both found by comparing the state
 * on either side. The window exists only from the first open(), so the callbacks test window_
 * first.
 */
#include "ledger_keeper.h"

#include <QCoreApplication>
#include <QScreen>

#include "ledger/ledger_file.h"
#include "savefile/saved_fields.h"

namespace pantrino {
namespace {

// The items follow the order of savedFields, and matchToSave picks them by index, so the two must
// change together.
SavedItems savedItems(const ShopState& state) {
    SavedItems items;
    for (std::size_t i = 0; i < savedFields.size(); ++i)
        items[i] = state.text(savedFields[i]);
    return items;
}

// Where the settings keep the fewest days from 始めから to the buy-back at each difficulty.
std::string recordKey(Difficulty d) {
    switch (d) {
    case Difficulty::easy:
        return "record/easy";
    case Difficulty::hard:
        return "record/hard";
    case Difficulty::standard:
        break;
    }
    return "record/standard";
}

std::optional<std::int64_t> bestDays(const Settings& settings, Difficulty d) {
    const auto days = settings.number(recordKey(d));
    // A hand-edited file may hold anything: only a count of days is a record.
    if (!days || *days < 1) return std::nullopt;
    return days;
}

} // namespace

LedgerKeeper::LedgerKeeper(ShopState& state, GameServices& services)
    : state_(state), services_(services), file_(ledgerFilePath(services.saveFile.path())) {
    recorder_.setListener([this](bool replaced) {
        if (!window_) return;
        if (replaced)
            window_->replaced();
        else
            window_->dayAdded();
    });
    // A hidden window hears of no field change, which is why open() refreshes an existing window
    // in full.
    state_.addListener([this](Field f, const std::string&) {
        if (window_ && window_->isVisible()) window_->fieldChanged(f);
    });
}

LedgerKeeper::~LedgerKeeper() {
    // The window's callback captures this, so the window goes before the members do. The QPointer
    // is null if the window was destroyed earlier, and deleting null does nothing.
    delete window_.data();
}

Dialogs& LedgerKeeper::dialogs(Dialogs& shown) {
    dialogs_ = std::make_unique<RecordingDialogs>(shown, recorder_);
    return *dialogs_;
}

void LedgerKeeper::beforeOrder(Control c) {
    boughtBackBefore_ = state_.heirloomIs(Heirloom::boughtBack);
    recorder_.beforeOrder(c, state_);
}

void LedgerKeeper::afterOrder(Control c, World& world, bool savable) {
    // Only the change to bought back counts, so a refusal tells nothing. The recorder is told
    // afterwards: until then it still listens, and a box shown through dialogs() joins the day's
    // news.
    if (c == Control::buyHeirloomButton && !boughtBackBefore_ && state_.heirloomIs(Heirloom::boughtBack))
        tellTheEnd(world, savable);
    recorder_.afterOrder(c, state_);
}

void LedgerKeeper::tellTheEnd(World& world, bool savable) {
    // The day under way counts although it has not ended: after 34 ended days this is 35.
    const std::int64_t days = recorder_.runningDay();
    const auto& difficulty = recorder_.ledger().difficulty;
    QString text;
    if (!difficulty) {
        text = QCoreApplication::translate(
            "Ledger", "家宝を取り戻した。始めからの日数が帳簿にないので、記録にはなりません");
    } else if (!savable) {
        text = QCoreApplication::translate(
                   "Ledger", "始めから%1日で家宝を取り戻した。裏技を使ったので、記録にはなりません")
                   .arg(days);
    } else {
        const QString name = difficultyCaption(*difficulty);
        const auto best = bestDays(services_.settings, *difficulty);
        // A tie leaves the record alone: against a best of 40, 39 days replace it and 40 do not.
        // The old best was read before the write, so the text can still name it.
        if (!best || days < *best) {
            services_.settings.setNumber(recordKey(*difficulty), days);
            text = best ? QCoreApplication::translate(
                              "Ledger", "始めから%1日で家宝を取り戻した。%2の最高記録です（これまで%3日）")
                              .arg(days)
                              .arg(name)
                              .arg(*best)
                        : QCoreApplication::translate("Ledger",
                                                      "始めから%1日で家宝を取り戻した。%2の最高記録です")
                              .arg(days)
                              .arg(name);
        } else {
            text = QCoreApplication::translate("Ledger", "始めから%1日で家宝を取り戻した。%2の最高記録は%3日")
                       .arg(days)
                       .arg(name)
                       .arg(*best);
        }
        if (window_) window_->showRecords();
    }
    world.message(text.toStdString());
}

void LedgerKeeper::afterTitleOrder(Control c, bool continued) {
    switch (c) {
    case Control::standardButton:
        chosen_ = Difficulty::standard;
        break;
    case Control::easyButton:
        chosen_ = Difficulty::easy;
        break;
    case Control::hardButton:
        chosen_ = Difficulty::hard;
        break;
    case Control::newGameButton:
        // The old file stays until this game is first saved.
        recorder_.startNew(chosen_);
        break;
    case Control::continueButton:
        if (continued) {
            // Needs the state as loaded from the save, since the ledger is matched to these
            // values. When the shop did not open, the recorder keeps what it had.
            LedgerReading reading = readLedger(file_.path(), savedItems(state_));
            if (!reading.told.empty()) services_.tell(reading.told);
            recorder_.continueWith(std::move(reading.ledger), state_);
        }
        break;
    default:
        break;
    }
}

void LedgerKeeper::saved() {
    // A failed write leaves the recorder's days untouched, so the next save writes them all again.
    if (!writeLedger(file_, recorder_.ledger(), savedItems(state_)))
        services_.tell("the ledger " + file_.path().string() +
                       " could not be written: the one before it stays");
}

void LedgerKeeper::open(QWidget& beside) {
    if (!window_) {
        window_ = new LedgerWindow(
            recorder_.ledger(), state_, [this](Difficulty d) { return bestDays(services_.settings, d); },
            &beside);
        // First beside the shop, so that the game stays in sight; where the screen has room for it.
        if (const QScreen* screen = beside.screen()) {
            // topRight() is still inside the frame: one at x 100 and 800 wide ends at 899, so the
            // ledger goes to 900.
            const QPoint right = beside.frameGeometry().topRight() + QPoint(1, 0);
            if (screen->availableGeometry().contains(QRect(right, window_->frameGeometry().size())))
                window_->move(right);
        }
    } else {
        window_->replaced();
    }
    window_->show();
    window_->raise();
    window_->activateWindow();
    // The keyboard starts on the days, at the newest.
    window_->table().setFocus(Qt::ActiveWindowFocusReason);
}

} // namespace pantrino
