/*
 * Shows the game's modal boxes with Qt and turns what the player did into plain answers. Each call
 * builds its box on the stack, asks parent_ for the window of the moment, blocks in exec() and
 * reads the outcome before the box goes. The icons of standard buttons come from a map that
 * outlives the boxes. The input box also gets an event filter that keeps its filled-in answer from
 * standing selected.
 */
#include "qt_dialogs.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include "box_title.h"
#include "fonts.h"
#include "shown_text.h"

namespace pantrino {
namespace {

// Keeps an input box's filled-in answer as the player's start, not as a choice to type over: it shows
// unselected, the cursor before it, so that a typed flavour keeps the 味 after it.
class CursorBeforeAnswer : public QObject {
  public:
    // The field is also the parent and deletes the filter, so the filter never outlives the field
    // it refers to.
    explicit CursorBeforeAnswer(QLineEdit& field) : QObject(&field), field_(field) {}

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Show:
            // The box selects its answer as it shows.
            keepAnswer();
            return false;
        case QEvent::FocusIn:
            // And gives the field the focus as a Tab would, which selects it again: the field takes the
            // focus as from anywhere else.
            if (static_cast<QFocusEvent*>(event)->reason() == Qt::OtherFocusReason) return false;
            {
                // This event passes through the filter again, where its reason makes the check
                // above let it through; with another reason the sending would recurse. The event
                // it replaces is then swallowed.
                QFocusEvent plain(QEvent::FocusIn, Qt::OtherFocusReason);
                QCoreApplication::sendEvent(&field_, &plain);
            }
            return true;
        case QEvent::KeyPress:
        case QEvent::InputMethod:
            // Whatever selected it meanwhile, the first thing typed goes before the answer.
            if (!typed_ && field_.hasSelectedText() && field_.selectedText() == field_.text()) keepAnswer();
            typed_ = true;
            return false;
        default:
            return false;
        }
    }

  private:
    void keepAnswer() {
        field_.deselect();
        field_.setCursorPosition(0);
    }

    QLineEdit& field_;
    bool typed_ = false;
};

} // namespace

void QtDialogs::shareButtonIcons(QDialogButtonBox& buttons) {
    for (QAbstractButton* button : buttons.buttons()) {
        // try_emplace keeps the first icon seen for a standard button, and later boxes get that
        // one. Buttons added by text share the single key NoButton, so the three of askBeforeEnd
        // would end up with one icon between them if passed here.
        const auto [icon, first] = buttonIcons_.try_emplace(buttons.standardButton(button), button->icon());
        if (!first) button->setIcon(icon->second);
    }
}

void QtDialogs::message(std::string_view text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Pantrino"), shownText(text), QMessageBox::Ok,
                    parent_());
    box.setFont(gameFont(9));
    box.setAccessibleName(QStringLiteral("Pantrino"));
    roomForTitle(box);
    if (auto* buttons = box.findChild<QDialogButtonBox*>()) shareButtonIcons(*buttons);
    box.exec();
}

bool QtDialogs::askYesNo(std::string_view text, std::string_view title) {
    QMessageBox box(QMessageBox::Question, shownText(title), shownText(text),
                    QMessageBox::Yes | QMessageBox::No, parent_());
    box.setDefaultButton(QMessageBox::Yes);
    box.setFont(gameFont(9));
    roomForTitle(box);
    if (auto* buttons = box.findChild<QDialogButtonBox*>()) shareButtonIcons(*buttons);
    // Escape counts as No, the box's only button with a reject or no role, so leaving without
    // choosing gives false.
    return box.exec() == QMessageBox::Yes;
}

EndAnswer QtDialogs::askBeforeEnd(std::string_view text, std::string_view title) {
    QMessageBox box(QMessageBox::Question, shownText(title), shownText(text), QMessageBox::NoButton,
                    parent_());
    QPushButton* save =
        box.addButton(QCoreApplication::translate("QtDialogs", "保存して終了"), QMessageBox::AcceptRole);
    QPushButton* discard = box.addButton(QCoreApplication::translate("QtDialogs", "保存せずに終了"),
                                         QMessageBox::DestructiveRole);
    QPushButton* stay =
        box.addButton(QCoreApplication::translate("QtDialogs", "キャンセル"), QMessageBox::RejectRole);
    box.setDefaultButton(save);
    box.setEscapeButton(stay);
    box.setFont(gameFont(9));
    roomForTitle(box);
    box.exec();
    // These buttons are not standard ones, so the clicked button is compared instead of exec()'s
    // result; anything but the first two means stay.
    if (box.clickedButton() == save) return EndAnswer::saveAndEnd;
    if (box.clickedButton() == discard) return EndAnswer::endWithoutSaving;
    return EndAnswer::stay;
}

std::string QtDialogs::input(std::string_view prompt, std::string_view title,
                             std::string_view defaultAnswer) {
    QInputDialog box(parent_());
    box.setWindowTitle(shownText(title));
    box.setLabelText(shownText(prompt));
    box.setTextValue(shownText(defaultAnswer));
    box.setInputMode(QInputDialog::TextInput);
    box.setFont(gameFont(9));
    if (auto* buttons = box.findChild<QDialogButtonBox*>()) shareButtonIcons(*buttons);
    if (auto* field = box.findChild<QLineEdit*>()) field->installEventFilter(new CursorBeforeAnswer(*field));
    // A cancelled box gives an empty string without passing through answerForRules.
    if (box.exec() != QDialog::Accepted) return {};
    return answerForRules(prompt, box.textValue());
}

} // namespace pantrino
