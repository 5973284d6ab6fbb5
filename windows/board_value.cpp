#include "board_value.h"

#include <array>
#include <charconv>
#include <cmath>

#include <QFontMetricsF>

#include "shop/field.h"
#include "shop/number_text.h"

namespace pantrino {
namespace {

// One pixel at 96 dots per inch.
constexpr double stepPoints = 0.75;

bool fits(const QString& text, const QFont& font, double width) {
    return QFontMetricsF(font).horizontalAdvance(text) <= width;
}

// The number rounded to the given significant digits, in the shorter of plain and exponent form.
QString rounded(double value, int digits) {
    std::array<char, 64> buf{};
    auto [end, ec] =
        std::to_chars(buf.data(), buf.data() + buf.size(), value, std::chars_format::general, digits);
    return QString::fromLatin1(buf.data(), end - buf.data());
}

// The values of the board beside their captions; the three levels have none and are not shown.
struct BoardRow {
    Field value;
    std::string_view caption; // the caption label's name
};
constexpr BoardRow boardRows[] = {
    {Field::day, "Label2"},       {Field::funds, "Label1"}, {Field::stock, "Label5"},
    {Field::goodsSold, "Label4"}, {Field::cleanliness, {}}, {Field::spiritFree, {}},
    {Field::signboardPaint, {}},
};

} // namespace

BoardText fitBoardText(const QString& text, const QFont& design, double width) {
    QFont font = design;
    for (double points = design.pointSizeF(); points >= boardFloorPoints; points -= stepPoints) {
        font.setPointSizeF(points);
        if (fits(text, font, width)) return {text, font};
    }
    font.setPointSizeF(boardFloorPoints);
    if (const auto value = readNumber(text.toStdString())) {
        for (int digits = 16; digits >= 1; --digits) {
            QString shorter = rounded(*value, digits);
            if (fits(shorter, font, width)) return {shorter, font};
        }
    }
    // Not a number, or too wide in any form: the text as far as it goes.
    return {QFontMetricsF(font).elidedText(text, Qt::ElideRight, width), font};
}

BoardValue::BoardValue(QLabel& label, QString caption)
    : QObject(&label), label_(label), design_(label.font()), caption_(std::move(caption)),
      text_(label.text()) {
    label_.setTextFormat(Qt::PlainText);
}

void BoardValue::setDesignFont(const QFont& font) {
    design_ = font;
    show(text_);
}

void BoardValue::show(const QString& text) {
    text_ = text;
    // A pixel to spare on the right, where a smaller font's last digit may reach past its advance.
    const BoardText fitted = fitBoardText(text, design_, label_.contentsRect().width() - 1);
    label_.setFont(fitted.font);
    // A smaller font sits on the design font's baseline, in line with its caption.
    const double drop = QFontMetricsF(design_).ascent() - QFontMetricsF(fitted.font).ascent();
    label_.setContentsMargins(0, static_cast<int>(std::lround(drop)), 0, 0);
    label_.setText(fitted.shown);
    label_.setToolTip(fitted.shown == text ? QString() : text);
    if (!caption_.isEmpty()) label_.setAccessibleName(caption_ + QLatin1Char(' ') + text);
}

void makeStatusBoard(const std::function<QWidget*(std::string_view)>& control) {
    for (const BoardRow& row : boardRows) {
        auto* value = qobject_cast<QLabel*>(control(fieldName(row.value)));
        auto* caption = qobject_cast<QLabel*>(control(row.caption));
        if (!value) continue;
        // A screen reader finds the caption beside the value through the buddy: "labelled by".
        if (caption) caption->setBuddy(value);
        new BoardValue(*value, caption ? caption->text() : QString());
    }
}

void showFieldText(QLabel& label, const QString& text) {
    if (auto* value = label.findChild<BoardValue*>(QString(), Qt::FindDirectChildrenOnly))
        value->show(text);
    else
        label.setText(text);
}

} // namespace pantrino
