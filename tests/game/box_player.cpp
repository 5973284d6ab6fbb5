/*
 * Clicks widgets and answers the modal boxes that come up while the click is still being handled.
 * A modal box runs its own event loop inside the click, so the caller is blocked until the box
 * closes; a timer firing in that inner loop does the answering. Clicks and outside actions alike
 * go through during(), which lends the timer a list to fill and an answerer to ask. On each turn
 * poll() reads the box, records it once, and types, clicks or presses a key as the reply says.
 */
#include "box_player.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace pantrino::testing {
namespace {

std::string s(const QString& q) {
    return q.toStdString();
}

// A dialog that is neither a message box nor an input box keeps the default kind, message, with an
// empty text.
Box read(QWidget* modal) {
    Box box;
    box.title = s(modal->windowTitle());
    if (auto* m = qobject_cast<QMessageBox*>(modal)) {
        box.kind = m->icon() == QMessageBox::Question ? Box::Kind::question : Box::Kind::message;
        box.text = s(m->text());
        if (auto* buttons = m->findChild<QDialogButtonBox*>())
            for (QAbstractButton* button : buttons->buttons())
                box.buttons.push_back(s(button->text()));
        if (QPushButton* d = m->defaultButton()) box.defaultButton = s(d->text());
        if (QAbstractButton* e = m->escapeButton()) box.escapeButton = s(e->text());
    } else if (auto* i = qobject_cast<QInputDialog*>(modal)) {
        box.kind = Box::Kind::input;
        box.text = s(i->labelText());
        if (auto* field = i->findChild<QLineEdit*>()) box.filled = s(field->text());
    }
    return box;
}

// Types into the input box as a player does: unless the answer it came with is kept, select all and delete
// first.
void type(QWidget* modal, const std::string& text, bool keepsFilled) {
    auto* field = modal->findChild<QLineEdit*>();
    if (!field) return;
    if (!keepsFilled) {
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
    }
    // ASCII by keys; anything else arrives as an input method commits it.
    const QString typed = QString::fromStdString(text);
    for (QChar c : typed) {
        // A plain 5 (0x35) goes in as a key press, while a full-width ５ (0xFF15) is committed;
        // within this range toLatin1() loses nothing.
        if (c.unicode() >= 0x20 && c.unicode() < 0x7F) {
            QTest::keyClick(field, c.toLatin1());
        } else {
            QInputMethodEvent composed;
            composed.setCommitString(QString(c));
            QApplication::sendEvent(field, &composed);
        }
    }
}

// Returns null when the box has no such button, for instance for a "no" to a box with only OK;
// poll() turns that into a test failure.
QAbstractButton* buttonFor(QWidget* modal, bool yes) {
    if (auto* m = qobject_cast<QMessageBox*>(modal)) {
        // A box of buttons of its own: its default, or the one Escape presses.
        if (!m->button(QMessageBox::Yes) && !m->button(QMessageBox::Ok))
            return yes ? static_cast<QAbstractButton*>(m->defaultButton()) : m->escapeButton();
        if (!yes) return m->button(QMessageBox::No);
        return m->button(QMessageBox::Yes) ? m->button(QMessageBox::Yes) : m->button(QMessageBox::Ok);
    }
    if (auto* buttons = modal->findChild<QDialogButtonBox*>())
        return buttons->button(yes ? QDialogButtonBox::Ok : QDialogButtonBox::Cancel);
    return nullptr;
}

} // namespace

BoxPlayer::BoxPlayer() {
    // With a zero interval the timer fires on each turn of whichever event loop is running,
    // including a modal box's own.
    watch_.setInterval(0);
    QObject::connect(&watch_, &QTimer::timeout, [this] { poll(); });
}

std::vector<Box> BoxPlayer::press(QWidget* control, Answerer answer) {
    if (const std::string why = whyNotClickable(control); !why.empty()) {
        ADD_FAILURE() << "the player cannot click " << s(control ? control->objectName() : QString()) << ": "
                      << why;
        // The failure does not stop the test, so the click is skipped and the caller gets no
        // boxes.
        return {};
    }
    return run(control, control->rect().center(), std::move(answer));
}

std::vector<Box> BoxPlayer::clickAt(QWidget* window, QPoint at, Answerer answer) {
    // childAt() gives null where only the window's own background lies, and then the window itself
    // takes the click.
    QWidget* seen = window->childAt(at);
    QWidget* target = seen ? seen : window;
    return run(target, target->mapFrom(window, at), std::move(answer));
}

std::vector<Box> BoxPlayer::run(QWidget* target, QPoint at, Answerer answer) {
    return during([&] { QTest::mouseClick(target, Qt::LeftButton, {}, at); }, std::move(answer));
}

std::vector<Box> BoxPlayer::during(const std::function<void()>& act, Answerer answer) {
    std::vector<Box> boxes;
    // poll() writes into this local list, so the pointer must be cleared before the list is
    // returned.
    seen_ = &boxes;
    answer_ = answer ? std::move(answer) : [](const Box&) { return Reply::ok(); };
    watch_.start();
    act();
    watch_.stop();
    seen_ = nullptr;
    // A box still up here would block later clicks, so it is reported against the act that left
    // it.
    if (QWidget* left = QApplication::activeModalWidget(); left && left->isVisible())
        ADD_FAILURE() << "a box is still open after the click: " << s(left->windowTitle());
    return boxes;
}

void BoxPlayer::poll() {
    QWidget* modal = QApplication::activeModalWidget();
    // Turns with no visible modal box pass without effect, and the timer keeps running for the
    // next box.
    if (!seen_ || !modal || !modal->isVisible()) return;
    watch_.stop(); // the reply may run the event loop, and this box is dealt with once a turn
    const Box box = read(modal);
    // A box that stayed up after a reply (a key that does nothing there) is answered again, not seen again.
    if (!modal->property("pantrino-seen").toBool()) {
        // The mark lives on the widget itself, so a new box is recorded even if its title and text
        // equal those of an earlier one.
        modal->setProperty("pantrino-seen", true);
        seen_->push_back(box);
    }
    const Reply reply = answer_(box);
    if (reply.typed) type(modal, *reply.typed, reply.keepsFilled);
    if (reply.how == Reply::How::press) {
        QAbstractButton* named = nullptr;
        // Captions are compared exactly as read() recorded them, mnemonic ampersands included, so
        // an answerer can pass on an entry of Box::buttons. A caption that matches nothing fails
        // the test and does not fall back to yes or no.
        if (reply.button)
            for (auto* button : modal->findChildren<QAbstractButton*>())
                if (s(button->text()) == *reply.button) named = button;
        if (QAbstractButton* button = reply.button ? named : buttonFor(modal, reply.yes))
            QTest::mouseClick(button, Qt::LeftButton);
        else
            ADD_FAILURE() << "no button to press on the box " << box.text;
    } else {
        QWidget* focus = QApplication::focusWidget();
        // A key sent to a focused widget outside the box would miss it, so the box itself gets the
        // key unless the focus is inside it.
        QTest::keyClick(focus && (focus == modal || modal->isAncestorOf(focus)) ? focus : modal, reply.key);
    }
    // Restarted only while during() is still collecting; otherwise the timer would run on after
    // the act had ended.
    if (seen_) watch_.start();
}

std::vector<std::string> BoxPlayer::texts(const std::vector<Box>& boxes) {
    std::vector<std::string> out;
    for (const Box& b : boxes)
        if (b.kind == Box::Kind::message) out.push_back(b.text);
    return out;
}

// The checks go from absent to hidden to outside to covered, and the first that applies is the
// reason given.
std::string BoxPlayer::whyNotClickable(QWidget* control) {
    if (!control) return "there is no such control";
    if (!control->isVisible()) return "it is not shown";
    QWidget* window = control->window();
    const QPoint centre = control->mapTo(window, control->rect().center());
    if (!window->rect().contains(centre)) return "it lies outside its window's client area";
    // The topmost widget at the centre may be a child of the control, which still counts as the
    // control being seen.
    QWidget* seen = window->childAt(centre);
    if (seen != control && !control->isAncestorOf(seen))
        return "it is covered by " + s(seen ? seen->objectName() : QStringLiteral("the window"));
    return {};
}

// The condition is tested before the deadline, so one that already holds succeeds even with a
// timeout of 0, and it is tested once more after the last wait. The short sleep keeps the loop
// from spinning when no events are pending.
bool waitFor(const std::function<bool()>& condition, int timeoutMs) {
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        if (deadline.hasExpired()) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QTest::qSleep(1);
    }
    return true;
}

} // namespace pantrino::testing
