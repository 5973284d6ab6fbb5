#pragma once

// The game's windows made with doubles: scripted boxes and draws, a recording command layer, a fake clock.

#include <filesystem>
#include <memory>

#include <QLabel>

#include "fake_clock.h"
#include "game/game.h"
#include "recording_commands.h"
#include "scripted_world.h"
#include "test_app.h"
#include "toolkit/live_label.h"
#include "windows/shop_window.h"

namespace pantrino::testing {

struct WindowFixture {
    ScriptedWorld script; // the boxes and the draws
    RecordingCommands commands;
    FakeClock clock{1000};
    int quits = 0;
    Settings settings; // in memory
    GameServices services{
        .dialogs = &script,
        .random = script,
        .commands = commands,
        .clock = clock,
        .settings = settings,
        .saveFile = std::filesystem::temp_directory_path() / "pantrino-window-test-none.dat",
        .quit = [this] { ++quits; },
    };
    std::unique_ptr<Game> game;
    ShopWindow* shop = nullptr; // the game's shop window

    // Unless told to wait, the shop is made as the title's first paint would make it, without running the
    // event loop.
    enum class StartUp { finished, waiting };
    explicit WindowFixture(StartUp startUp = StartUp::finished) {
        testApp();
        game = std::make_unique<Game>(services);
        shop = &game->shop();
        if (startUp == StartUp::finished) game->finishStartUp();
    }

    QString labelText(std::string_view name) const {
        QWidget* control = shop->control(name);
        if (auto* live = qobject_cast<LiveLabel*>(control)) return live->text();
        auto* label = qobject_cast<QLabel*>(control);
        return label ? label->text() : QString();
    }
};

} // namespace pantrino::testing
