// The floor for idle CPU: a Qt program running the game's two 1 ms precise timers with nothing to do,
// for the benchmark to set beside the game waiting on its shop screen.

#include <QApplication>
#include <QTimer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QTimer shopTimer;
    QTimer musicTimer;
    for (QTimer* timer : {&shopTimer, &musicTimer}) {
        timer->setTimerType(Qt::PreciseTimer);
        timer->setInterval(1);
        QObject::connect(timer, &QTimer::timeout, [] {});
        timer->start();
    }
    return QApplication::exec();
}
