#pragma once

#include <QApplication>
#include <QInputDevice>

namespace pantrino::testing {

inline QApplication& testApp() {
    // Qt's registry of input devices, touched before the application is made, is torn down after it at the
    // exit: the application deletes the devices its events made (the pointer of a window's enter event) into
    // a registry that still stands.
    static const auto devices = QInputDevice::devices();
    static int argc = 1;
    static char name[] = "pantrino-tests";
    static char* argv[] = {name, nullptr};
    static QApplication app(argc, argv);
    return app;
}

} // namespace pantrino::testing
