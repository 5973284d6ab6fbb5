#include "keyboard.h"

#include <vector>

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>

#include "focus_ring.h"

namespace pantrino {
namespace {

bool isPressKey(const QKeyEvent& key) {
    const auto others = key.modifiers() & ~Qt::KeypadModifier;
    return others == Qt::NoModifier && (key.key() == Qt::Key_Return || key.key() == Qt::Key_Enter);
}

// Return and Enter on a window's buttons: one press per stroke, as a held Space gives one.
class ButtonKeys : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto& key = static_cast<QKeyEvent&>(*event);
        if (!isPressKey(key)) return false;
        if (!key.isAutoRepeat()) static_cast<QPushButton*>(watched)->click();
        return true;
    }
};

// A picture that answers clicks, by keyboard: pressed by Space, Return and Enter.
class PictureKeys : public QObject {
  public:
    PictureKeys(QObject* parent, std::function<void(QWidget&)> press)
        : QObject(parent), press_(std::move(press)) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress) return false;
        auto& key = static_cast<QKeyEvent&>(*event);
        if (!isPressKey(key) && !(key.key() == Qt::Key_Space && key.modifiers() == Qt::NoModifier))
            return false;
        if (!key.isAutoRepeat()) press_(static_cast<QWidget&>(*watched));
        return true;
    }

  private:
    std::function<void(QWidget&)> press_;
};

// Styles draw the focus ring only once the keyboard has moved the focus, and Qt forgets that whenever the
// window is shown: the window says so again each time.
class FocusShown : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show || event->type() == QEvent::WindowActivate)
            static_cast<QWidget*>(watched)->setAttribute(Qt::WA_KeyboardFocusChange);
        return false;
    }
};

// The window's buttons in their focus order, from the one that has the focus first.
std::vector<QPushButton*> buttonsInFocusOrder(QWidget& window) {
    std::vector<QPushButton*> buttons;
    QWidget* first = window.focusWidget();
    if (!first) return buttons;
    QWidget* w = first;
    do {
        if (auto* button = qobject_cast<QPushButton*>(w); button && button->window() == &window)
            buttons.push_back(button);
        w = w->nextInFocusChain();
    } while (w && w != first);
    return buttons;
}

} // namespace

void makeKeyboardReady(QWidget& window, std::initializer_list<QWidget*> clickablePictures,
                       std::function<void(QWidget& picture)> press) {
    window.setAttribute(Qt::WA_KeyboardFocusChange);
    window.installEventFilter(new FocusShown(&window));

    const std::vector<QPushButton*> buttons = buttonsInFocusOrder(window);
    auto* buttonKeys = new ButtonKeys(&window);
    auto* ring = new FocusRing(&window);
    for (QPushButton* button : buttons) {
        button->installEventFilter(buttonKeys);
        button->installEventFilter(ring);
    }

    auto* pictureKeys = new PictureKeys(&window, std::move(press));
    QWidget* previous = buttons.empty() ? nullptr : buttons.back();
    for (QWidget* picture : clickablePictures) {
        if (!picture) continue;
        // Reached by Tab only: a click on the picture leaves the focus where it was.
        picture->setFocusPolicy(Qt::TabFocus);
        picture->installEventFilter(pictureKeys);
        picture->installEventFilter(ring);
        if (previous) QWidget::setTabOrder(previous, picture);
        previous = picture;
    }
}

MuteKey::MuteKey(QObject* parent, std::function<void()> toggleMute)
    : QObject(parent), toggleMute_(std::move(toggleMute)) {
    // The boxes come and go with each order: watching the application finds every one of them.
    qApp->installEventFilter(this);
}

MuteKey::~MuteKey() {
    if (qApp) qApp->removeEventFilter(this);
}

bool MuteKey::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) return false;
    auto& key = static_cast<QKeyEvent&>(*event);
    if (key.key() != Qt::Key_M || (key.modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) return false;
    // A text field takes its letters, the input box's among them.
    const auto typesText = [](QObject* o) {
        auto* w = qobject_cast<QWidget*>(o);
        return w && w->testAttribute(Qt::WA_InputMethodEnabled);
    };
    if (typesText(watched) || typesText(QApplication::focusWidget())) return false;
    if (!key.isAutoRepeat()) toggleMute_();
    return true;
}

} // namespace pantrino
