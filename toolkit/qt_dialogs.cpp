/*
 * Each call builds its box on the stack, swaps in the shared button icons, then blocks in exec
 * until the player answers. Text comes in as UTF-8, and answers go back as plain values.
 */
#include "qt_dialogs.h"

#include <QAbstractButton>
#include <QInputDialog>
#include <QMessageBox>

#include "fonts.h"

namespace pantrino {
namespace {

QString q(std::string_view s) {
    // The size is passed because a string_view need not end in a null.
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

void QtDialogs::shareButtonIcons(QDialogButtonBox& buttons) {
    for (QAbstractButton* button : buttons.buttons()) {
        // Only a kind of button not met before stores its icon: message's first OK fills the
        // entry, and a later OK takes its icon from there.
        const auto [icon, first] = buttonIcons_.try_emplace(buttons.standardButton(button), button->icon());
        if (!first) button->setIcon(icon->second);
    }
}

void QtDialogs::message(std::string_view text) {
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Pantrino"), q(text), QMessageBox::Ok, parent_());
    box.setFont(gameFont(9));
    box.setAccessibleName(QStringLiteral("Pantrino"));
    if (auto* buttons = box.findChild<QDialogButtonBox*>()) shareButtonIcons(*buttons);
    box.exec();
}

bool QtDialogs::askYesNo(std::string_view text, std::string_view title) {
    QMessageBox box(QMessageBox::Question, q(title), q(text), QMessageBox::Yes | QMessageBox::No, parent_());
    box.setDefaultButton(QMessageBox::Yes);
    box.setFont(gameFont(9));
    if (auto* buttons = box.findChild<QDialogButtonBox*>()) shareButtonIcons(*buttons);
    // Closing the box with Escape counts as No.
    return box.exec() == QMessageBox::Yes;
}

std::string QtDialogs::input(std::string_view prompt, std::string_view title,
                             std::string_view defaultAnswer) {
    QInputDialog box(parent_());
    box.setWindowTitle(q(title));
    box.setLabelText(q(prompt));
    box.setTextValue(q(defaultAnswer));
    box.setInputMode(QInputDialog::TextInput);
    box.setFont(gameFont(9));
    if (auto* buttons = box.findChild<QDialogButtonBox*>()) shareButtonIcons(*buttons);
    // Cancelling gives an empty string, just as accepting an empty field does.
    if (box.exec() != QDialog::Accepted) return {};
    return box.textValue().toStdString();
}

} // namespace pantrino
