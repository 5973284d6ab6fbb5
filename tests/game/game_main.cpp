// The test program's own main: the application lives on main's stack, as in a Qt test, so that it goes
// before the statics that Qt's test events leave behind.

#include <QApplication>

#include <gtest/gtest.h>

int main(int argc, char* argv[]) {
    // No display needed, and none used: listing the tests runs this program too.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
