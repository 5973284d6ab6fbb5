/*
 * Picks Japanese or English from the desktop's environment and installs the matching Qt
 * translators for as long as the returned object lives. The locale variables and Qt's ordered
 * language list go through chosenLanguage, whose result decides which catalogues the LanguageInUse
 * constructor loads. An empty catalogue name means that nothing needs loading. The QApplication
 * must exist first, since Qt installs translators into the running application.
 */
#include "language.h"

#include <QApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "fonts.h"

namespace pantrino {
namespace {

// The game's translation of each language but its own, as lrelease names it beside the others.
QString gameCatalogue(Language language) {
    switch (language) {
    case Language::japanese:
        return {};
    case Language::english:
        return QStringLiteral("pantrino_en");
    }
    return {};
}

// Qt's own translation for its boxes' buttons; English is the language Qt is written in.
QString qtCatalogue(Language language) {
    return language == Language::japanese ? QStringLiteral("qtbase_ja") : QString();
}

// The separator keeps longer codes out: "en" matches "en", "EN-gb" and "en_US", but not "enm".
bool isLanguage(const QString& tag, QLatin1String code) {
    return tag.compare(code, Qt::CaseInsensitive) == 0 || tag.startsWith(code + u'-', Qt::CaseInsensitive) ||
           tag.startsWith(code + u'_', Qt::CaseInsensitive);
}

} // namespace

Language chosenLanguage(const QString& messagesLocale, const QStringList& uiLanguages) {
    if (messagesLocale.isEmpty() || messagesLocale == u"C" || messagesLocale == u"POSIX" ||
        messagesLocale.startsWith(u"C."))
        return Language::japanese;
    // Tags of other languages are skipped, not taken as a refusal: de-DE, en-US, ja-JP gives
    // English.
    for (const QString& tag : uiLanguages) {
        if (isLanguage(tag, QLatin1String("ja"))) return Language::japanese;
        if (isLanguage(tag, QLatin1String("en"))) return Language::english;
    }
    return Language::japanese;
}

LanguageInUse::LanguageInUse(Language language, const std::vector<QString>& folders) {
    if (const QString qt = qtCatalogue(language); !qt.isEmpty()) {
        auto translator = std::make_unique<QTranslator>();
        // A failed load here leaves complete_ true, as it speaks only for the game's own texts.
        if (translator->load(qt, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(translator.get());
            installed_.push_back(std::move(translator));
        }
    }
    if (const QString game = gameCatalogue(language); !game.isEmpty()) {
        complete_ = false;
        for (const QString& folder : folders) {
            auto translator = std::make_unique<QTranslator>();
            // A translator that failed to load is freed here, never having been installed.
            if (!translator->load(game, folder)) continue;
            QCoreApplication::installTranslator(translator.get());
            installed_.push_back(std::move(translator));
            complete_ = true;
            break;
        }
    }
}

LanguageInUse::~LanguageInUse() {
    // Runs before installed_ frees the translators, so Qt lets go of each while it still exists.
    for (auto& translator : installed_)
        QCoreApplication::removeTranslator(translator.get());
}

std::unique_ptr<LanguageInUse> useDesktopLanguage(const std::vector<QString>& folders) {
    QString messages;
    // A variable set but empty counts as unset, so the next one is asked.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (messages = qEnvironmentVariable(variable); !messages.isEmpty()) break;
    auto language =
        std::make_unique<LanguageInUse>(chosenLanguage(messages, QLocale::system().uiLanguages()), folders);
    QApplication::setFont(gameFont(9));
    return language;
}

} // namespace pantrino
