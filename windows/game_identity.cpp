#include "game_identity.h"

#include <QApplication>

#include "assets/icons/window_icon.h"

namespace pantrino {

void identifyGame() {
    // X11 reports the name as the windows' WM_CLASS, which the desktop entry's StartupWMClass names; Wayland
    // reports the desktop file name as the app id.
    QApplication::setApplicationName(QStringLiteral("pantrino"));
    QApplication::setDesktopFileName(QStringLiteral("io.github.pantrino.Pantrino"));
    // Set for the application, so that every window, the boxes among them, inherits it.
    QApplication::setWindowIcon(windowIcon());
}

} // namespace pantrino
