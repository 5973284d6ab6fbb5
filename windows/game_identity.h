#pragma once

namespace pantrino {

// How the desktop knows the game: its name, the desktop entry its windows pair with, and the icon every
// window shows. Called once, right after the application is made.
void identifyGame();

} // namespace pantrino
