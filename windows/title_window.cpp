#include "title_window.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QPushButton>

#include "keyboard.h"
#include "toolkit/twips.h"

namespace pantrino {

TitleWindow::TitleWindow(ShopState& state, World& world, GameServices& services, ControlRegistry& registry,
                         SavePoint& savePoint, std::function<void()> endProgram,
                         std::function<void()> beforeOrder, std::function<void(Control)> afterOrder)
    : state_(state), world_(world), services_(services), savePoint_(savePoint),
      endProgram_(std::move(endProgram)), beforeOrder_(std::move(beforeOrder)),
      afterOrder_(std::move(afterOrder)) {
    setObjectName(QStringLiteral("f0"));
    const WindowLayout& layout = titleWindowLayout();
    controls_ = buildLayout(*this, layout, [this](Control c) { click(c); });
    // The client area at its place; the frame stays resizable, so that the tricks button can be reached.
    setGeometry(QRect(twipsPoint(2610, 2850), twipsSize(layout.clientWidth, layout.clientHeight)));
    registry.add(Control::titleWindow, this);
    for (auto [c, widget] : controls_.byControl())
        registry.add(c, widget);
    // The difficulty chosen last stays pressed, to the eye and to a screen reader, until another is chosen.
    auto* difficulty = new QButtonGroup(this);
    for (Control c : {Control::standardButton, Control::easyButton, Control::hardButton})
        if (auto* button = qobject_cast<QPushButton*>(controls_.find(c))) {
            button->setCheckable(true);
            difficulty->addButton(button);
        }
    services.random.seed();
    // M is the shop's: it watches every window and box of the game.
    makeKeyboardReady(*this, {}, {});
}

QWidget* TitleWindow::control(std::string_view name) const {
    return controls_.find(name);
}

QWidget* TitleWindow::control(Control c) const {
    return controls_.find(c);
}

void TitleWindow::click(Control c) {
    beforeOrder_();
    controls_.click(c, Click{state_, world_, services_.saveFile, savePoint_, endProgram_});
    afterOrder_(c);
}

void TitleWindow::closeEvent(QCloseEvent* event) {
    event->ignore();
    endProgram_();
}

} // namespace pantrino
