#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDevice>

#include <memory>

namespace pantrino::testing {

inline QApplication& testApp() {
    // Qt's registry of input devices, touched before the application is made, is torn down after it at the
    // exit: the application deletes the devices its events made (the pointer of a window's enter event) into
    // a registry that still stands.
    static const auto devices = QInputDevice::devices();
    static int argc = 1;
    static char name[] = "pantrino-tests";
    static char* argv[] = {name, nullptr};
    // The application ends with the tests, as the game's ends before its main returns: one destroyed with
    // the static objects leaves Qt 6.11's font cache behind (its engines, FreeType faces and shaping plans).
    struct Ending : ::testing::Environment {
        std::unique_ptr<QApplication> app;
        void TearDown() override { app.reset(); }
    };
    static Ending* ending = [] {
        auto* made = new Ending;
        made->app = std::make_unique<QApplication>(argc, argv);
        ::testing::AddGlobalTestEnvironment(made);
        return made;
    }();
    return *ending->app;
}

} // namespace pantrino::testing
