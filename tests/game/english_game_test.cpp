// The game played through on an English desktop: the title with its difficulty, tricks and help, a new game,
// stocking, the days until the rough merchant takes the sword, the kind merchant, the opinion box, the days
// until a customer names a flavour, the special stocking of that flavour by its English name, the orders and
// their refusals, a save, a trick, the buy-back and the end. Every box, button, caption, menu item and name a
// screen reader hears on the way is English: not one Japanese letter.

#include <QAbstractButton>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include <algorithm>
#include <map>

#include "game_test.h"
#include "toolkit/language.h"

namespace pantrino::testing {
namespace {

using Texts = std::vector<std::string>;

// Kana, kanji, and Japanese punctuation and full-width signs. Full-width Latin letters are left out: they are
// the save file's own name, ｋｕｒ.dat, which the boxes that tell where it lives name as it is.
bool japaneseLetter(char32_t c) {
    return (c >= 0x3000 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x4DBF) || (c >= 0x4E00 && c <= 0x9FFF) ||
           (c >= 0xFF01 && c <= 0xFF20) || (c >= 0xFF3B && c <= 0xFF40) || (c >= 0xFF5B && c <= 0xFFEF);
}

bool hasJapanese(const QString& text) {
    for (char32_t c : text.toUcs4())
        if (japaneseLetter(c)) return true;
    return false;
}

// Everything the player met, each with where it was met.
class Met {
  public:
    void add(const std::string& where, const QString& text) {
        if (text.isEmpty()) return;
        ++count_;
        if (hasJapanese(text)) japanese_.push_back(where + ": " + text.toStdString());
    }
    void add(const std::string& where, const std::string& text) { add(where, QString::fromStdString(text)); }

    // A box as it came, its buttons too.
    void box(const Box& b) {
        add("box title", b.title);
        add("box", b.text);
        add("box's answer", b.filled);
        for (const std::string& button : b.buttons)
            add("box button", button);
        if (QWidget* modal = QApplication::activeModalWidget())
            for (auto* button : modal->findChildren<QAbstractButton*>())
                add("box button", button->text());
    }

    // A window's caption and every control in it: its text, tool tip and what a screen reader says of it.
    void window(QWidget& w) {
        add("window caption", w.windowTitle());
        if (QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(&w))
            add("window name", spoken->text(QAccessible::Name));
        for (QWidget* child : w.findChildren<QWidget*>()) {
            const std::string where = "control " + child->objectName().toStdString();
            if (auto* button = qobject_cast<QAbstractButton*>(child)) add(where, button->text());
            if (auto* label = qobject_cast<QLabel*>(child)) add(where, label->text());
            if (QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(child)) {
                add(where, spoken->text(QAccessible::Name));
                add(where, spoken->text(QAccessible::Description));
            }
            add(where, child->toolTip());
        }
        for (QAction* action : w.findChildren<QAction*>())
            add("menu item", action->text());
    }

    Texts japanese() const { return japanese_; }
    int count() const { return count_; }

  private:
    Texts japanese_;
    int count_ = 0;
};

class EnglishGame : public GameTest {
  protected:
    LanguageInUse english_{Language::english,
                           {QStringLiteral(PANTRINO_BINARY_DIR "/share/pantrino/translations")}};
    Met met_;

    // Presses a control, the boxes answered by answer (OK by default); returns the messages.
    Texts press(RealGame& game, QWidget& window, const char* name, BoxPlayer::Answerer answer = {}) {
        QWidget* control = window.findChild<QWidget*>(QString::fromLatin1(name));
        const auto boxes = game.player().press(control, [&](const Box& box) {
            met_.box(box);
            return answer ? answer(box) : Reply::ok();
        });
        met_.window(game.title());
        met_.window(game.shop());
        if (game.music()) met_.window(*game.music());
        return said(boxes);
    }
    Texts onTitle(RealGame& g, const char* name, BoxPlayer::Answerer a = {}) {
        return press(g, g.title(), name, a);
    }
    Texts onShop(RealGame& g, const char* name, BoxPlayer::Answerer a = {}) {
        return press(g, g.shop(), name, a);
    }
    Texts endDay(RealGame& game) {
        Texts texts = onShop(game, "Command4");
        EXPECT_TRUE(game.musicServed());
        return texts;
    }
    Texts typing(RealGame& game, const char* name, const std::string& typed) {
        return onShop(game, name, [&](const Box& b) {
            return b.kind == Box::Kind::input ? Reply::type(typed) : Reply::ok();
        });
    }

    // The boxes a key or menu item opens in a window, each closed with OK.
    void helpOf(QWidget& window) {
        window.activateWindow();
        ASSERT_TRUE(waitFor([&] { return window.isActiveWindow(); }));
        QTimer answering;
        QObject::connect(&answering, &QTimer::timeout, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                met_.add("help title", box->windowTitle());
                met_.add("help", box->text());
                for (auto* button : box->findChildren<QAbstractButton*>())
                    met_.add("help button", button->text());
                box->button(QMessageBox::Ok)->click();
            }
        });
        answering.start(5);
        QTest::keyClick(window.focusWidget(), Qt::Key_F1);
        window.activateWindow();
        ASSERT_TRUE(waitFor([&] { return window.isActiveWindow(); }));
        QTest::keyClick(window.focusWidget(), Qt::Key_Menu);
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr) << "the menu opens";
        QList<QAction*> items = menu->actions();
        for (QAction* item : items)
            met_.add("menu", item->text());
        menu->close();
        items.back()->trigger(); // the version, the licence and where the save lives
        waitFor([] { return QApplication::activeModalWidget() == nullptr; });
    }
};

bool contains(const Texts& texts, const std::string& text) {
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// What a player types for each hint: the flavour's English name, as a player would.
const std::map<std::string, std::string> hints{
    {"I hear the coffee-flavoured stuff is popular.", "Coffee"},
    {"Word is, herb flavour's popular.", "herb flavour"},
    {"I'd love some of that popular refreshing flavour.", "refreshing"},
    {"Chilli flavour's all the rage, apparently.", "chili"},
    {"No cheese flavour? What a shame.", "Cheese flavor"},
};

TEST_F(EnglishGame, TenDaysAndMoreWithoutOneJapaneseLetter) {
    auto game = startGame(7);
    ASSERT_TRUE(waitFor([&] { return game->music() != nullptr; }));
    met_.window(game->title());
    EXPECT_EQ(onTitle(*game, "Command7"),
              (Texts{"Difficulty changed. It only counts for a New Game, by the way.",
                     "Also, this difficulty hasn't been tested."}));
    EXPECT_EQ(onTitle(*game, "Command5").size(), 1u);
    game->title().resize(game->title().width(), game->title().height() * 3 / 2);
    EXPECT_EQ(onTitle(*game, "Command4").size(), 5u) << "the five lines about the tricks";
    helpOf(game->title());
    EXPECT_EQ(onTitle(*game, "Command2"), Texts{});
    helpOf(game->shop());

    EXPECT_EQ(onShop(*game, "kahou"), Texts{"The heirloom sword glitters and keeps the shop safe."});
    EXPECT_EQ(typing(*game, "Command6", "lots"), Texts{"Please type a number."});
    EXPECT_EQ(typing(*game, "Command6", "1.5"), Texts{"Please type a whole number."});
    EXPECT_EQ(typing(*game, "Command6", "200"), Texts{}) << "ASCII digits buy the goods";
    EXPECT_EQ(game->value(Field::stock), 1200);

    // The rough merchant takes the sword.
    Texts texts;
    for (int day = 0; day < 30 && !contains(texts, "Thank you."); ++day) {
        texts = endDay(*game);
        if (game->value(Field::heirloom) == 1) break;
    }
    ASSERT_EQ(game->value(Field::heirloom), 1);
    EXPECT_EQ(
        Texts(texts.end() - 4, texts.end()),
        (Texts{"Rough merchant: Looks like you're flat broke, eh?",
               "Rough merchant: Keep this up and you'll lose the shop. That'd be bad, wouldn't it! Bad! "
               "Real bad!!",
               "Rough merchant: Sell me that heirloom and you'll get by. Don't you dare say no. Can't say "
               "no, can ya?",
               "Far away, the merchant seems to be selling the heirloom for 50000 G. Get it back, "
               "whatever it takes!"}));
    endDay(*game);
    EXPECT_EQ(endDay(*game),
              (Texts{"Kind merchant: If you listen to what your customers think, I'm sure things will get "
                     "better.",
                     "Let's put up an opinion box."}));
    endDay(*game);
    EXPECT_EQ(onShop(*game, "hako"), Texts{"Nothing in it yet, it seems."});

    // The orders, given twice: the second is refused for a full level.
    for (const char* order : {"Command1", "Command2", "Command3"}) {
        onShop(*game, order);
        EXPECT_EQ(onShop(*game, order).size(), 1u) << order;
    }

    std::string hint;
    while (hint.empty()) {
        ASSERT_LT(game->value(Field::day), 36) << "no flavour was named by day 36";
        if (game->value(Field::stock) < 300 && game->value(Field::funds) >= 6000)
            typing(*game, "Command6", "500");
        for (const std::string& text : endDay(*game))
            if (auto it = hints.find(text); it != hints.end()) hint = it->second;
    }
    ASSERT_GT(game->value(Field::funds), 1000);
    EXPECT_EQ(typing(*game, "toks", hint), Texts{"A hit! It sold out."}) << hint;

    onShop(*game, "Command5");
    EXPECT_FALSE(readBytes(saveFile()).empty()) << "saved after the question's Yes";
    EXPECT_EQ(typing(*game, "toks", "Insanely Good Mackerel"), Texts{"It sold for an absurd price."});
    EXPECT_TRUE(game->onShop("Command5")->isHidden()) << "a trick's shop cannot be saved";
    endDay(*game);
    EXPECT_EQ(
        onShop(*game, "kahok"),
        (Texts{"Rough merchant: Oi, looks like you scraped together 50000 G.",
               "Guess the shop's more popular than it was,", "that'll make passing through here easier,",
               "yeah, the sword's right here. 20000 G and it's yours.", "Thank you.",
               "You got the heirloom back 20 days after starting. A cheat was used, so it doesn't count as a "
               "record"}));
    EXPECT_EQ(onShop(*game, "hako"),
              Texts{"They say there are cheats hidden down at the bottom of the title screen."});
    EXPECT_GE(game->value(Field::day), 10);
    EXPECT_EQ(onShop(*game, "Command7"), Texts{});
    EXPECT_EQ(game->quits(), 1);

    EXPECT_GT(met_.count(), 200);
    EXPECT_EQ(met_.japanese(), Texts{});
}

// The question before the end, with its own three buttons, in English too.
TEST_F(EnglishGame, TheQuestionBeforeTheEndIsEnglish) {
    auto game = startGame(3);
    onTitle(*game, "Command2");
    endDay(*game);
    std::vector<Box> asked;
    onShop(*game, "Command7", [&](const Box& box) {
        asked.push_back(box);
        return Reply::choose("Cancel");
    });
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].text, "You have changes you haven't saved. Save before you quit?");
    Texts buttons = asked[0].buttons;
    std::sort(buttons.begin(), buttons.end());
    EXPECT_EQ(buttons, (Texts{"Cancel", "Quit without Saving", "Save and Quit"}));
    EXPECT_EQ(game->quits(), 0);
    EXPECT_EQ(met_.japanese(), Texts{});
}

} // namespace
} // namespace pantrino::testing
