#include "typed_answers.h"

#include <array>

#include <QCoreApplication>
#include <QStringList>

namespace pantrino {
namespace {

constexpr char context[] = "TypedAnswers";

// The answers the special stocking accepts that a player of another language may name: a flavour's first
// answer, the sesame slip and the two tricks, as the rules compare them.
constexpr std::array<const char*, 8> designAnswers{
    //: The forms a player types for coffee flavour, split by |.
    QT_TRANSLATE_NOOP("TypedAnswers", "コーヒー味"),
    //: The forms a player types for herb flavour, split by |.
    QT_TRANSLATE_NOOP("TypedAnswers", "薬草味"),
    //: The forms a player types for refreshing flavour, split by |.
    QT_TRANSLATE_NOOP("TypedAnswers", "さわやか味"),
    //: The forms a player types for chilli flavour, split by |.
    QT_TRANSLATE_NOOP("TypedAnswers", "唐辛子味"),
    //: The forms a player types for cheese flavour, split by |.
    QT_TRANSLATE_NOOP("TypedAnswers", "チーズ味"),
    //: Sesame flavour, which the shop takes for a slip of the pen for coffee; split by |.
    QT_TRANSLATE_NOOP("TypedAnswers", "胡麻味"),
    //: The trick that squares the funds, as the title's tricks name it; split by |.
    QT_TRANSLATE_NOOP("TypedAnswers", "桁外れにいい鯵味"),
    //: The trick that raises popularity by 1000, as the title's tricks name it; split by |.
    QT_TRANSLATE_NOOP("TypedAnswers", "桁外れに印象に残る鯵味"),
};

//: The words for "flavour" a player may type before or after a name, split by |, longest first.
constexpr const char* flavourWords = QT_TRANSLATE_NOOP("TypedAnswers", "味");

QStringList forms(const char* source) {
    const QString translated = QCoreApplication::translate(context, source);
    if (translated == QString::fromUtf8(source)) return {};
    return translated.split(u'|', Qt::SkipEmptyParts);
}

// An answer as it is compared: folded case, without the words for flavour, blanks and hyphens.
QString bare(QString text, const QStringList& flavour) {
    text = text.toCaseFolded();
    for (const QString& word : flavour)
        text.remove(word.toCaseFolded());
    text.remove(u' ');
    text.remove(u'-');
    text.remove(QChar(0x3000));
    return text;
}

} // namespace

std::optional<std::string_view> designAnswerNamed(const QString& typed) {
    const QStringList flavour = forms(flavourWords);
    const QString answer = bare(typed, flavour);
    if (answer.isEmpty()) return std::nullopt;
    for (const char* design : designAnswers)
        for (const QString& form : forms(design))
            if (bare(form, flavour) == answer) return std::string_view(design);
    return std::nullopt;
}

} // namespace pantrino
