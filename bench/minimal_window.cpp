// The floor for start-up: a Qt program that opens one window the size and place of the title window,
// filled with its brown, and does nothing else. The benchmark times it exactly as it times the game.

#include <QApplication>
#include <QPalette>
#include <QWidget>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("タイトル"));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, QColor(0x80, 0x40, 0x00));
    window.setPalette(palette);
    window.setAutoFillBackground(true);
    // 2610, 2850 twips and 4680 × 3570 twips, at 15 twips a pixel.
    window.setGeometry(174, 190, 312, 238);
    window.show();
    return QApplication::exec();
}
