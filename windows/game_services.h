#pragma once

#include <filesystem>
#include <functional>
#include <memory>

#include <QWidget>

#include "clock.h"
#include "command_strings.h"
#include "world.h"

namespace pantrino {

// What the windows need from outside: made by the program, or by a test with doubles.
struct GameServices {
    // The modal boxes of one window.
    std::function<std::unique_ptr<Dialogs>(QWidget* parent)> makeDialogs;
    RandomSource& random;
    CommandStrings& commands;
    Clock& clock;
    std::filesystem::path saveFile;
    // Ends the program at once.
    std::function<void()> quit;
    // The key M: music on or off for this run.
    std::function<void()> toggleMute = [] {};
};

} // namespace pantrino
