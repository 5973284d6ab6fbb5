#pragma once

#include <functional>
#include <string_view>

#include <QFont>
#include <QLabel>
#include <QString>

namespace pantrino {

// What a value label shows: the text in the font it fits in.
struct BoardText {
    QString shown;
    QFont font;
};

// The smallest point size a value on the board is shown at; below it the digits blur together.
inline constexpr double boardFloorPoints = 7.5;

// Fits a field's text into a width (device-independent pixels): the whole text at the largest font, from the
// design font down step by step to the floor, that takes it; where even the floor is too wide, a number is
// rounded to fewer digits (in exponent form where its magnitude needs it) until it fits there.
BoardText fitBoardText(const QString& text, const QFont& design, double width);

// A value label of the status board: shows each text the rules write whole inside the label, and reads to a
// screen reader as its caption and the text ("資金 2000").
class BoardValue : public QObject {
    Q_OBJECT

  public:
    BoardValue(QLabel& label, QString caption);
    void show(const QString& text);
    // The font a text is fitted from, as the window's zoom scales it; the text shown is fitted again.
    void setDesignFont(const QFont& font);

  private:
    QLabel& label_;
    QFont design_;
    QString caption_;
    QString text_; // the whole text last shown
};

// Makes the board's value labels BoardValues, each tied to its caption. control finds a label by name.
void makeStatusBoard(const std::function<QWidget*(std::string_view)>& control);

// Shows a field's text on its label, fitted where the label is a board value.
void showFieldText(QLabel& label, const QString& text);

} // namespace pantrino
