// The floor for start-up and memory: a Qt program that opens one window the size and place of the title
// window, filled with its brown, and draws one line of Japanese text in the game's font. Like the game it
// pays for the font database and a Japanese font file before its first paint; it does nothing else.

#include <QApplication>
#include <QPainter>
#include <QWidget>

#include "toolkit/fonts.h"

namespace {

class TextWindow final : public QWidget {
  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0x80, 0x40, 0x00));
        painter.setPen(Qt::white);
        painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("始めから"));
    }
};

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setFont(pantrino::gameFont(9));
    TextWindow window;
    window.setWindowTitle(QStringLiteral("タイトル"));
    // 2610, 2850 twips and 4680 × 3570 twips, at 15 twips a pixel.
    window.setGeometry(174, 190, 312, 238);
    window.show();
    return QApplication::exec();
}
