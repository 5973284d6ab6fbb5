#pragma once

#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <string_view>

#include <QWidget>

#include "shop/world.h"
#include "toolkit/clock.h"
#include "toolkit/files/replace_file.h"
#include "toolkit/midi/command_strings.h"
#include "toolkit/settings.h"

namespace pantrino {

// What the windows need from outside: made by the program, or by a test with doubles.
struct GameServices {
    // The modal boxes; null for the game's own, over the window in front.
    Dialogs* dialogs = nullptr;
    RandomSource& random;
    CommandStrings& commands;
    Clock& clock;
    // What is remembered between runs.
    Settings& settings;
    // The save slot, replaced by each save.
    ReplacedFile saveFile;
    // Ends the program at once.
    std::function<void()> quit;
    // The key M and the menu's 音楽: music off or on.
    std::function<void()> toggleMute = [] {};
    // Whether the music is off.
    std::function<bool()> muted = [] { return false; };
    // One line on standard error about what went wrong.
    std::function<void(std::string_view)> tell = [](std::string_view line) {
        std::cerr << "pantrino: " << line << '\n';
    };
};

} // namespace pantrino
