/*
 * Checks how the running game presents itself to the desktop: the icon on its windows, and the
 * match between the application's names and the installed desktop entry. Both tests call
 * identifyGame first and then read the results back through Qt.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QWidget>

#include "tests/support/window_fixture.h"
#include "windows/game_identity.h"

namespace pantrino {
namespace {

using testing::WindowFixture;

TEST(GameIdentity, EveryWindowShowsTheIconAtBothSizes) {
    WindowFixture f;
    identifyGame();
    f.game->tick(); // makes the music window
    // Hidden top-level widgets are in this list too, so the windows need not be shown.
    const QWidgetList windows = QApplication::topLevelWidgets();
    ASSERT_GE(windows.size(), 3);
    for (QWidget* window : windows) {
        SCOPED_TRACE(window->objectName().toStdString());
        const QIcon icon = window->windowIcon();
        ASSERT_FALSE(icon.isNull());
        // QIcon does not scale a pixmap up beyond its source, so an icon with only a 16 pixel
        // image would fail at 32.
        for (int side : {16, 32})
            EXPECT_EQ(icon.pixmap(side, side).size(), QSize(side, side));
    }
}

TEST(GameIdentity, WindowsPairWithTheDesktopEntry) {
    testing::testApp();
    identifyGame();
    QFile entry(QStringLiteral(PANTRINO_SOURCE_DIR "/data/") + QGuiApplication::desktopFileName() +
                QStringLiteral(".desktop"));
    ASSERT_TRUE(entry.open(QIODevice::ReadOnly)) << entry.fileName().toStdString();
    const QString text = QString::fromUtf8(entry.readAll());
    // X11 gives the windows the application name as their class.
    const auto wmClass =
        QRegularExpression(QStringLiteral("^StartupWMClass=(.*)$"), QRegularExpression::MultilineOption)
            .match(text);
    // Without this guard a missing line would be compared as an empty capture.
    ASSERT_TRUE(wmClass.hasMatch());
    EXPECT_EQ(wmClass.captured(1), QCoreApplication::applicationName());
}

} // namespace
} // namespace pantrino
