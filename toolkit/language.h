#pragma once

#include <memory>
#include <vector>

#include <QString>
#include <QStringList>

class QTranslator;

namespace pantrino {

// The languages the game speaks: its own Japanese, and the translations in translations/.
enum class Language { japanese, english };

// The language for a desktop's languages in its order of preference (QLocale::uiLanguages()): English when
// English comes before Japanese, Japanese otherwise: for Japanese, for none, and for every language the game
// has no translation for. The messages' locale (LC_ALL, else LC_MESSAGES, else LANG) of C or POSIX, or none,
// is Japanese whatever LANGUAGE says, as it is for gettext.
Language chosenLanguage(const QString& messagesLocale, const QStringList& uiLanguages);

// The translators of one language, installed while this lives: the game's own texts (none for Japanese, the
// game's own language) and Qt's own boxes' buttons (Japanese from Qt's translations; English is Qt's own).
class LanguageInUse {
  public:
    // Looks for the game's translation in each folder in turn.
    LanguageInUse(Language language, const std::vector<QString>& folders);
    ~LanguageInUse();
    LanguageInUse(const LanguageInUse&) = delete;
    LanguageInUse& operator=(const LanguageInUse&) = delete;

    // Whether the game's own translation was found (always for Japanese, which needs none).
    bool complete() const { return complete_; }

  private:
    bool complete_ = true;
    std::vector<std::unique_ptr<QTranslator>> installed_;
};

// The desktop's language for the game and its font, for the whole run; the game's translation is looked for
// in the folders given.
std::unique_ptr<LanguageInUse> useDesktopLanguage(const std::vector<QString>& folders);

} // namespace pantrino
