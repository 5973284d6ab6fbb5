#pragma once

#include <string>
#include <string_view>

#include <QString>

namespace pantrino {

// A text a rule says (marked in the context "Rules"), in the player's language: its translation, or the text
// itself where there is none, as in Japanese. The rules build no text with numbers in it; the windows that
// do translate a pattern with %1 where each number stands.
QString shownText(std::string_view ruleText);

// What a rule is given for an answer typed into a box whose prompt the player read in their language: the
// design's answer the typed one names in that language (an English flavour or trick name), or the typed text
// as it is. Only a translated prompt maps: in Japanese only the design's own answers count.
std::string answerForRules(std::string_view prompt, const QString& typed);

} // namespace pantrino
