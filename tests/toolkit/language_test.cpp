#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLocale>

#include "tests/support/test_app.h"
#include "toolkit/language.h"

namespace pantrino {
namespace {

const std::vector<QString> builtTranslations{
    QStringLiteral(PANTRINO_BINARY_DIR "/share/pantrino/translations")};

// The messages' locale and the desktop's languages, as Qt reads them from LANGUAGE, LC_ALL, LC_MESSAGES and
// LANG, and the game's language.
TEST(Language, IsEnglishOnlyWhereTheDesktopPutsEnglishBeforeJapanese) {
    struct Case {
        QString messages;
        QStringList desktop;
        Language game;
    };
    const Case cases[] = {
        {"en_US.UTF-8", {"en-US", "en-Latn-US", "en"}, Language::english},
        {"en_GB.UTF-8", {"en-GB", "en-Latn-GB"}, Language::english},
        {"fr_FR.UTF-8", {"fr", "fr-Latn-FR", "fr-FR", "en", "en-US"}, Language::english}, // LANGUAGE=fr:en
        {"ja_JP.UTF-8", {"en", "en-Latn-US", "en-US"}, Language::english},                // LANGUAGE=en
        {"ja_JP.UTF-8", {"ja-JP", "ja-Jpan-JP", "ja"}, Language::japanese},
        {"en_US.UTF-8", {"ja", "ja-JP", "en", "en-US"}, Language::japanese}, // LANGUAGE=ja:en
        {"de_DE.UTF-8", {"de-DE", "de-Latn-DE", "de"}, Language::japanese},
        {"eo", {"eo"}, Language::japanese},
        {"en_US.UTF-8", {"enx"}, Language::japanese}, // not English, though it begins as English does
        {"C.UTF-8", {"C"}, Language::japanese},
        {"POSIX", {"C"}, Language::japanese},
        {"", {"C"}, Language::japanese}, // no locale at all
        {"C.UTF-8",
         {"en", "en-US"},
         Language::japanese}, // LANGUAGE=en in the C locale, which gettext ignores
        {"en_US.UTF-8", {}, Language::japanese},
    };
    for (const auto& c : cases)
        EXPECT_EQ(chosenLanguage(c.messages, c.desktop), c.game)
            << c.messages.toStdString() << ": " << c.desktop.join(u',').toStdString();
}

// The game's own texts and Qt's boxes' buttons follow the one language; both go when it does.
TEST(Language, TranslatesTheGameAndQtsButtonsForTheChosenLanguageAlone) {
    testing::testApp();
    const auto newGame = [] { return QCoreApplication::translate("Layout", "始めから"); };
    const auto yes = [] { return QCoreApplication::translate("QPlatformTheme", "&Yes"); };
    {
        LanguageInUse english(Language::english, builtTranslations);
        EXPECT_TRUE(english.complete());
        EXPECT_EQ(newGame(), "New Game");
        EXPECT_EQ(yes(), "&Yes") << "Qt's own English";
    }
    EXPECT_EQ(newGame(), "始めから");
    {
        LanguageInUse japanese(Language::japanese, builtTranslations);
        EXPECT_TRUE(japanese.complete());
        EXPECT_EQ(newGame(), "始めから") << "the game's own Japanese";
        EXPECT_NE(yes(), "&Yes") << "Qt's Japanese translation";
    }
    EXPECT_EQ(yes(), "&Yes");
}

TEST(Language, TellsWhenTheTranslationIsNotFound) {
    testing::testApp();
    LanguageInUse english(Language::english, {QStringLiteral("/nonexistent")});
    EXPECT_FALSE(english.complete());
    EXPECT_EQ(QCoreApplication::translate("Layout", "始めから"), "始めから");
}

} // namespace
} // namespace pantrino
