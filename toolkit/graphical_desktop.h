#pragma once

#include <string_view>

namespace pantrino {

// The line told on standard error when the game cannot open a window.
std::string_view noDesktopLine();

// Made just before the application, done() just after. Qt tries the desktops there are, X11 and Wayland,
// and aborts the game when none will do; instead the player is told in one line that the game needs a
// graphical desktop, and the game ends with status 1. Qt's messages meanwhile are held back: after a good
// start they are told, after a failed one only that line is.
class DesktopStartGuard {
  public:
    DesktopStartGuard();
    ~DesktopStartGuard();
    DesktopStartGuard(const DesktopStartGuard&) = delete;
    DesktopStartGuard& operator=(const DesktopStartGuard&) = delete;

    // The application stands: Qt's messages go their own way again, the held ones first.
    void done();

  private:
    bool done_ = false;
};

} // namespace pantrino
