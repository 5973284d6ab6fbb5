#include "shop_window.h"

#include <functional>

#include <QCloseEvent>
#include <QLabel>
#include <QWindow>

#include "board_value.h"
#include "game_accessibility.h"
#include "game_menu.h"
#include "keyboard.h"
#include "music_window/frm_main.h"
#include "shop/game_end.h"
#include "title_window.h"
#include "toolkit/qt_dialogs.h"
#include "toolkit/twips.h"

namespace pantrino {
ShopWindow::ShopWindow(GameServices& services) : services_(services) {
    installGameAccessibility();
    setObjectName(QStringLiteral("F1"));
    const WindowLayout& layout = shopWindowLayout();
    setFixedSize(twipsSize(layout.clientWidth, layout.clientHeight));
    registry_.add(Control::shopWindow, this);
    // The boxes open over the title while it shows, over the shop after it.
    if (!services.dialogs)
        ownDialogs_ = std::make_unique<QtDialogs>([this]() -> QWidget* {
            if (title_ && title_->isVisible()) return title_.get();
            return this;
        });
    world_ = std::make_unique<World>(services.dialogs ? *services.dialogs : *ownDialogs_, services.random,
                                     registry_);
    menu_ = new GameMenu(this, services.saveFile, services.muted(), [this] { services_.toggleMute(); });
    menu_->attach(*this);
    new MuteKey(this, [this] { menu_->toggleMusic(); });

    // The creation handler: the title window, then the status mirror's timer. The shop's own widgets and the
    // timer wait until the title has been painted, so that the title shows as soon as a bare window would.
    title_ = std::make_unique<TitleWindow>(
        state_, *world_, services, registry_, savePoint_, [this] { endProgram(); },
        [this] { finishStartUp(); });
    menu_->attach(*title_);
    title_->show();
    // Its window paints at its first expose; the shop follows.
    if (QWindow* window = title_->windowHandle()) window->installEventFilter(this);
    // A title that is never painted (a window manager that keeps it unmapped) still gets its music.
    QTimer::singleShot(titlePaintWait, this, &ShopWindow::finishStartUp);
    // One beat, which makes the music window; the mirror then copies the line whenever the status mirror is
    // read.
    timer1_.setTimerType(Qt::PreciseTimer);
    timer1_.setInterval(1);
    timer1_.setSingleShot(true);
    connect(&timer1_, &QTimer::timeout, this, &ShopWindow::tick);
    state_.freshenBeforeReading(Field::statusMirror, [this] { mirror(); });
}

void ShopWindow::finishStartUp() {
    if (startedUp_) return;
    startedUp_ = true;
    if (QWindow* window = title_->windowHandle()) window->removeEventFilter(this);
    controls_ = buildLayout(*this, shopWindowLayout(), [this](Control c) { click(c); });

    // Every label named for a field shows that field and follows every write; those on the board fit it.
    makeStatusBoard([this](std::string_view name) { return control(name); });
    for (const auto& info : fieldTable) {
        const auto i = static_cast<std::size_t>(info.field);
        const QString text = QString::fromStdString(state_.text(info.field));
        if (LiveLabel* live = controls_.liveLabel(info.field)) {
            fieldLiveLabels_[i] = live;
            live->setText(text);
        } else if (QLabel* label = controls_.label(info.field)) {
            fieldLabels_[i] = label;
            // A field's text is never markup.
            label->setTextFormat(Qt::PlainText);
            showFieldText(*label, text);
        }
    }
    state_.addListener([this](Field f, const std::string& text) {
        const auto i = static_cast<std::size_t>(f);
        if (LiveLabel* live = fieldLiveLabels_[i])
            live->setText(f == Field::statusMirror && mirroring_ ? *mirroring_
                                                                 : QString::fromStdString(text));
        else if (QLabel* label = fieldLabels_[i])
            showFieldText(*label, QString::fromStdString(text));
    });

    for (auto [c, widget] : controls_.byControl())
        registry_.add(c, widget);
    makeKeyboardReady(*this, {control(Control::heirloomSword), control(Control::opinionBox)},
                      [this](QWidget& picture) {
                          if (auto c = controls_.controlOf(picture)) click(*c);
                      });
    timer1_.start();
}

bool ShopWindow::eventFilter(QObject* watched, QEvent* event) {
    // Watched: the title's window alone. Its expose is painted as it is delivered: the shop is made just
    // after.
    if (event->type() == QEvent::Expose)
        if (auto* window = qobject_cast<QWindow*>(watched); window && window->isExposed())
            QTimer::singleShot(0, this, &ShopWindow::finishStartUp);
    return false;
}

void ShopWindow::setVisible(bool visible) {
    if (visible) finishStartUp();
    QWidget::setVisible(visible);
}

ShopWindow::~ShopWindow() {
    // The title goes before this window does: it must not call back into a window half gone.
    if (QWindow* window = title_->windowHandle()) window->removeEventFilter(this);
}

QWidget* ShopWindow::control(std::string_view name) const {
    return controls_.find(name);
}

QWidget* ShopWindow::control(Control c) const {
    return controls_.find(c);
}

void ShopWindow::tick() {
    timer1_.stop();
    if (!music_) {
        music_ = std::make_unique<FrmMain>(state_, services_.commands, services_.clock);
        registry_.add(Control::musicWindow, music_.get());
    }
    mirror();
}

void ShopWindow::mirror() {
    if (!music_) return;
    // Only the mirror writes the status mirror field: it copies the line when the line has changed, in the
    // UTF-8 the music window made beside it, and its label (ot) takes the line as it came.
    if (mirrored_ && *mirrored_ == music_->statusChanges()) return;
    mirrored_ = music_->statusChanges();
    mirroring_ = &music_->statusText();
    state_.setText(Field::statusMirror, music_->statusUtf8());
    mirroring_ = nullptr;
}

void ShopWindow::click(Control c) {
    const std::function<void()> end = [this] { endProgram(); };
    controls_.click(c, Click{state_, *world_, services_.saveFile, savePoint_, end});
}

void ShopWindow::endProgram() {
    if (askingToEnd_) return;
    // After a trick the shop cannot be saved: there is nothing to ask.
    const QWidget* save = control(Control::saveButton);
    const bool savable = save && !save->isHidden();
    askingToEnd_ = true;
    const bool ends = agreesToEnd(savable && savePoint_.unsaved(state_), *world_);
    askingToEnd_ = false;
    if (!ends) return;
    endGame(state_, *world_);
    timer1_.stop();
    services_.quit();
}

void ShopWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    endProgram();
}

} // namespace pantrino
