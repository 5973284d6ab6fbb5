/*
 * Translates rule texts for the player, and repeats that lookup on a prompt to decide whether the
 * typed answer goes through designAnswerNamed.
 */
#include "shown_text.h"

#include <QCoreApplication>

#include "typed_answers.h"

namespace pantrino {
namespace {

QString utf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

} // namespace

QString shownText(std::string_view ruleText) {
    // The copy adds the terminating null that translate needs and a string_view may lack.
    return QCoreApplication::translate("Rules", std::string(ruleText).c_str());
}

std::string answerForRules(std::string_view prompt, const QString& typed) {
    // A translation identical to its source also counts as none.
    if (shownText(prompt) == utf8(prompt)) return typed.toStdString();
    if (const auto design = designAnswerNamed(typed)) return std::string(*design);
    return typed.toStdString();
}

} // namespace pantrino
