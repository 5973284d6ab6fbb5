#pragma once

// A shop window made with doubles: scripted boxes and draws, a recording command layer, a fake clock.

#include <filesystem>
#include <memory>

#include <QApplication>
#include <QInputDevice>
#include <QLabel>

#include "fake_clock.h"
#include "recording_commands.h"
#include "scripted_world.h"
#include "shop_window.h"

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

struct WindowFixture {
    ScriptedWorld script; // the boxes and the draws
    RecordingCommands commands;
    FakeClock clock{1000};
    int quits = 0;
    GameServices services{
        .dialogs = &script,
        .random = script,
        .commands = commands,
        .clock = clock,
        .saveFile = std::filesystem::temp_directory_path() / "pantrino-window-test-none.dat",
        .quit = [this] { ++quits; },
    };
    std::unique_ptr<ShopWindow> shop;

    WindowFixture() {
        testApp();
        shop = std::make_unique<ShopWindow>(services);
    }

    QString labelText(std::string_view name) const {
        auto* label = qobject_cast<QLabel*>(shop->control(name));
        return label ? label->text() : QString();
    }
};

} // namespace pantrino::testing
