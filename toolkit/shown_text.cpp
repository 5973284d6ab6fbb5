#include "shown_text.h"

#include <array>

#include <QCoreApplication>
#include <QRegularExpression>

#include "shop/translatable.h"
#include "typed_answers.h"

namespace pantrino {
namespace {

constexpr char context[] = "Rules";

// The texts the rules build with numbers in them, %1 and on where each number stands, as the rules write
// them: a number's text is plain digits with "-" in front of a negative one, or a decimal or exponent form.
constexpr std::array<const char*, 0> numberPatterns{};

QString utf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

QString translated(const QString& text) {
    return QCoreApplication::translate(context, text.toUtf8().constData());
}

QString withNumbersTranslated(const QString& text) {
    static const QRegularExpression placeholder(QStringLiteral("%[1-9]"));
    for (const char* pattern : numberPatterns) {
        const QString source = QString::fromUtf8(pattern);
        QString expression = QStringLiteral("^");
        qsizetype at = 0;
        for (auto m = placeholder.globalMatch(source); m.hasNext();) {
            const auto match = m.next();
            expression += QRegularExpression::escape(source.mid(at, match.capturedStart() - at));
            expression += QStringLiteral("(-?[0-9][0-9.eE+-]*)");
            at = match.capturedEnd();
        }
        expression += QRegularExpression::escape(source.mid(at)) + u'$';
        const auto match = QRegularExpression(expression).match(text);
        if (!match.hasMatch()) continue;
        QString shown = translated(source);
        for (int i = 1; i <= match.lastCapturedIndex(); ++i)
            shown = shown.arg(match.captured(i));
        return shown;
    }
    return text;
}

} // namespace

QString shownText(std::string_view ruleText) {
    const QString text = utf8(ruleText);
    const QString shown = translated(text);
    if (shown != text || numberPatterns.empty()) return shown;
    return withNumbersTranslated(text);
}

std::string answerForRules(std::string_view prompt, const QString& typed) {
    if (shownText(prompt) == utf8(prompt)) return typed.toStdString();
    if (const auto design = designAnswerNamed(typed)) return std::string(*design);
    return typed.toStdString();
}

} // namespace pantrino
