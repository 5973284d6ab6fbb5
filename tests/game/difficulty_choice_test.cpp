// The difficulty chosen last is shown as pressed, and read to a screen reader as checked, until another is
// chosen; the others are not.

#include <QAbstractButton>
#include <QAccessible>

#include "game_test.h"

namespace pantrino::testing {
namespace {

using DifficultyChoice = GameTest;

// The difficulty buttons that look pressed, and those a screen reader hears as checked, by caption.
std::pair<std::vector<std::string>, std::vector<std::string>> chosen(RealGame& game) {
    std::vector<std::string> drawn, read;
    for (const char* name : {"Command5", "Command6", "Command7"}) {
        auto* button = qobject_cast<QAbstractButton*>(game.onTitle(name));
        if (!button) continue;
        const std::string caption = button->text().toStdString();
        if (button->isChecked()) drawn.push_back(caption);
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(button);
        if (spoken && spoken->state().checkable && spoken->state().checked) read.push_back(caption);
    }
    return {drawn, read};
}

TEST_F(DifficultyChoice, TheLastChoiceStaysPressedAndIsReadAsChecked) {
    using Names = std::vector<std::string>;
    auto game = startGame();
    EXPECT_EQ(chosen(*game), std::make_pair(Names{}, Names{})) << "nothing is chosen before a choice";
    const std::pair<const char*, const char*> choices[] = {
        {"Command6", "簡単"}, {"Command7", "難しい"}, {"Command7", "難しい"}, {"Command5", "初期"}};
    for (auto [name, caption] : choices) {
        SCOPED_TRACE(caption);
        game->pressOnTitle(name);
        EXPECT_EQ(chosen(*game), std::make_pair(Names{caption}, Names{caption}));
    }
    game->pressOnTitle("Command1"); // 続きから, with no save: the title stays
    EXPECT_EQ(chosen(*game), std::make_pair(Names{"初期"}, Names{"初期"}))
        << "another button changes nothing";
}

} // namespace
} // namespace pantrino::testing
