#pragma once

#include <optional>
#include <string_view>

#include <QString>

namespace pantrino {

// The design's answer to the special stocking that a player typed in the language in use, or nothing. Each
// design answer's translation (context "TypedAnswers") lists the forms a player may type, split by "|";
// the translation of "味" lists the words for "flavour", which may stand before or after a name. Case,
// blanks, hyphens and those words do not count.
std::optional<std::string_view> designAnswerNamed(const QString& typed);

} // namespace pantrino
