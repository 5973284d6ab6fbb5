#include "game.h"

#include <functional>

#include <QWindow>

#include "ledger_keeper.h"
#include "music_window/frm_main.h"
#include "savefile/save_game.h"
#include "shop/game_end.h"
#include "toolkit/qt_dialogs.h"
#include "windows/game_accessibility.h"
#include "windows/game_menu.h"
#include "windows/keyboard.h"
#include "windows/shop_window.h"
#include "windows/title_window.h"
#include "windows/window_zoom.h"

namespace pantrino {

Game::Game(GameServices& services) : services_(services) {
    installGameAccessibility();
    shop_ = std::make_unique<ShopWindow>(ShopWindow::Handlers{
        .click = [this](Control c) { click(c); },
        .close = [this] { endProgram(); },
        .showing = [this] { finishStartUp(); },
    });
    registry_.add(Control::shopWindow, shop_.get());
    // The boxes open over the title while it shows, over the shop after it.
    if (!services.dialogs)
        ownDialogs_ = std::make_unique<QtDialogs>([this]() -> QWidget* {
            if (title_ && title_->isVisible()) return title_.get();
            return shop_.get();
        });
    ledger_ = std::make_unique<LedgerKeeper>(state_, services);
    world_ = std::make_unique<World>(ledger_->dialogs(services.dialogs ? *services.dialogs : *ownDialogs_),
                                     services.random, registry_);
    menu_ = new GameMenu(shop_.get(), services.saveFile.path(), services.muted(),
                         [this] { services_.toggleMute(); });
    menu_->openLedgerBy([this] { ledger_->open(*shop_); });
    menu_->attach(*shop_);
    zoom_ = new GameZoom(services.settings, shop_.get());
    new MuteKey(shop_.get(), [this] { menu_->toggleMusic(); });

    // The title window, then the status mirror's timer. The shop's own widgets and the timer wait until the
    // title has been painted, so that the title shows as soon as a bare window would.
    title_ = std::make_unique<TitleWindow>(
        state_, *world_, services, registry_, savePoint_, [this] { endProgram(); },
        [this] { finishStartUp(); },
        [this](Control c) {
            ledger_->afterTitleOrder(c, c == Control::continueButton && shop_->isVisible());
        });
    menu_->attach(*title_);
    zoom_->attach(*title_, titleWindowLayout(), title_->controls(), GameZoom::Fit::revealsMore);
    title_->show();
    // Its window paints at its first expose; the shop follows.
    if (QWindow* window = title_->windowHandle()) window->installEventFilter(this);
    // A title that is never painted (a window manager that keeps it unmapped) still gets its music.
    QTimer::singleShot(titlePaintWait, this, &Game::finishStartUp);
    // One beat, which makes the music window; the mirror then copies the line whenever the status mirror is
    // read.
    timer1_.setTimerType(Qt::PreciseTimer);
    timer1_.setInterval(1);
    timer1_.setSingleShot(true);
    connect(&timer1_, &QTimer::timeout, this, &Game::tick);
    state_.freshenBeforeReading(Field::statusMirror, [this] { mirror(); });
}

Game::~Game() {
    // The title goes before the shop does: it must not call back into a game half gone.
    if (QWindow* window = title_->windowHandle()) window->removeEventFilter(this);
}

void Game::finishStartUp() {
    if (startedUp_) return;
    startedUp_ = true;
    if (QWindow* window = title_->windowHandle()) window->removeEventFilter(this);
    shop_->build(state_);
    zoom_->attach(*shop_, shopWindowLayout(), shop_->controls(), GameZoom::Fit::grows);
    for (auto [c, widget] : shop_->controls().byControl())
        registry_.add(c, widget);
    timer1_.start();
}

bool Game::eventFilter(QObject* watched, QEvent* event) {
    // Watched: the title's window alone. Its expose is painted as it is delivered: the shop is made just
    // after.
    if (event->type() == QEvent::Expose)
        if (auto* window = qobject_cast<QWindow*>(watched); window && window->isExposed())
            QTimer::singleShot(0, this, &Game::finishStartUp);
    return false;
}

QWidget* Game::control(std::string_view name) const {
    return shop_->control(name);
}

QWidget* Game::control(Control c) const {
    return shop_->control(c);
}

void Game::tick() {
    timer1_.stop();
    if (!music_) {
        music_ = std::make_unique<FrmMain>(state_, services_.commands, services_.clock);
        registry_.add(Control::musicWindow, music_.get());
    }
    mirror();
}

void Game::mirror() {
    if (!music_) return;
    // Only the mirror writes the status mirror field: it copies the line when the line has changed, in the
    // UTF-8 the music window made beside it, and its label (ot) takes the line as it came.
    if (mirrored_ && *mirrored_ == music_->statusChanges()) return;
    mirrored_ = music_->statusChanges();
    shop_->showMirroring(&music_->statusText());
    state_.setText(Field::statusMirror, music_->statusUtf8());
    shop_->showMirroring(nullptr);
}

void Game::click(Control c) {
    const std::function<void()> end = [this] { endProgram(); };
    const auto marks = savePoint_.marks();
    ledger_->beforeOrder(c);
    shop_->controls().click(c, Click{state_, *world_, services_.saveFile, savePoint_, end});
    ledger_->afterOrder(c, *world_, savable());
    if (c == Control::saveButton && savePoint_.marks() != marks) ledger_->saved();
}

bool Game::savable() const {
    const QWidget* save = control(Control::saveButton);
    return save && !save->isHidden();
}

void Game::endProgram() {
    if (askingToEnd_) return;
    // After a trick the shop cannot be saved: there is nothing to ask.
    askingToEnd_ = true;
    const EndAnswer answer = howToEnd(savable() && savePoint_.unsaved(state_), *world_);
    // Saved as 保存 saves; a save that fails has told the player so, and the game goes on.
    const bool saved = answer == EndAnswer::saveAndEnd && writeSave(state_, *world_, services_.saveFile);
    askingToEnd_ = false;
    if (answer == EndAnswer::stay || (answer == EndAnswer::saveAndEnd && !saved)) return;
    if (saved) {
        savePoint_.mark(state_);
        ledger_->saved();
    }
    endGame(state_, *world_);
    timer1_.stop();
    services_.quit();
}

} // namespace pantrino
