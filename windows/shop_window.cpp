/*
 * Builds the shop window from its layout table and ties it to the game's state. The constructor
 * only names and sizes the window; build then makes the widgets, fills the labels and listens for
 * writes. Clicks, key presses on pictures and the desktop's close leave through the handlers, so
 * no game rule runs here directly.
 */
#include "shop_window.h"

#include <QCloseEvent>

#include "board_value.h"
#include "keyboard.h"
#include "toolkit/twips.h"

namespace pantrino {

ShopWindow::ShopWindow(Handlers handlers) : handlers_(std::move(handlers)) {
    setObjectName(QStringLiteral("F1"));
    const WindowLayout& layout = shopWindowLayout();
    // At least its layout's size; the zoom fills any larger size the desktop gives it.
    setMinimumSize(twipsSize(layout.clientWidth, layout.clientHeight));
    resize(minimumSize());
}

void ShopWindow::build(ShopState& state) {
    // Comes first, since the lookups below read controls_.
    controls_ = buildLayout(*this, shopWindowLayout(), [this](Control c) { handlers_.click(c); });

    // Every label named for a field shows that field and follows every write; those on the board fit it.
    makeStatusBoard([this](std::string_view name) { return control(name); });
    // The listener hears only later writes, so the present texts are set here. A field without a
    // label keeps null in both arrays and is passed over.
    for (const auto& info : fieldTable) {
        const auto i = static_cast<std::size_t>(info.field);
        const QString text = QString::fromStdString(state.text(info.field));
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
    // The listener holds this window, which must therefore live as long as the state can be
    // written.
    state.addListener([this](Field f, const std::string& text) {
        const auto i = static_cast<std::size_t>(f);
        // mirroring_ is read at the moment of the write, so the caller's line must still exist
        // then.
        if (LiveLabel* live = fieldLiveLabels_[i])
            live->setText(f == Field::statusMirror && mirroring_ ? *mirroring_
                                                                 : QString::fromStdString(text));
        else if (QLabel* label = fieldLabels_[i])
            showFieldText(*label, QString::fromStdString(text));
    });

    makeKeyboardReady(*this, {control(Control::heirloomSword), control(Control::opinionBox)},
                      [this](QWidget& picture) {
                          if (auto c = controls_.controlOf(picture)) handlers_.click(*c);
                      });
}

QWidget* ShopWindow::control(std::string_view name) const {
    return controls_.find(name);
}

QWidget* ShopWindow::control(Control c) const {
    return controls_.find(c);
}

void ShopWindow::setVisible(bool visible) {
    // Runs on every request to show, before Qt shows anything.
    if (visible) handlers_.showing();
    QWidget::setVisible(visible);
}

void ShopWindow::closeEvent(QCloseEvent* event) {
    // Ignoring the event keeps the window open; the handler decides what follows.
    event->ignore();
    handlers_.close();
}

} // namespace pantrino
