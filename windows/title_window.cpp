#include "title_window.h"

#include <QCloseEvent>

#include "keyboard.h"
#include "spoken_names.h"
#include "save_slot.h"
#include "title_orders.h"
#include "twips.h"

namespace pantrino {

TitleWindow::TitleWindow(ShopState& state, GameServices& services, ControlRegistry& registry,
                         std::function<void()> endProgram)
    : state_(state), services_(services), endProgram_(std::move(endProgram)) {
    setObjectName(QStringLiteral("f0"));
    const WindowLayout& layout = titleWindowLayout();
    controls_ = buildLayout(*this, layout, [this](std::string_view name) { click(name); });
    nameThePictures(*this);
    // The client area at its place; the frame stays resizable, so that the tricks button can be reached.
    setGeometry(QRect(twipsPoint(2610, 2850), twipsSize(layout.clientWidth, layout.clientHeight)));
    registry.add(Control::f0, this);
    world_ = std::make_unique<QtWorld>(services.makeDialogs(this), services.random, registry);
    world_->seed();
    // M is the shop's: it watches every window and box of the game.
    makeKeyboardReady(*this, {}, {});
}

QWidget* TitleWindow::control(std::string_view name) const {
    auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

void TitleWindow::click(std::string_view name) {
    if (name == "Command2") startNewGame(state_, *world_);
    else if (name == "Command1") continueGame(state_, *world_, services_.saveFile);
    else if (name == "Command4") showTricks(*world_);
    else if (name == "Command5") chooseDifficulty(state_, *world_, Difficulty::standard);
    else if (name == "Command6") chooseDifficulty(state_, *world_, Difficulty::easy);
    else if (name == "Command7") chooseDifficulty(state_, *world_, Difficulty::hard);
}

void TitleWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    endProgram_();
}

} // namespace pantrino
