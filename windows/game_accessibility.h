#pragma once

namespace pantrino {

// What a screen reader meets in the game's windows. Each plain widget and each button gets an accessible
// interface that looks at the widget whenever the reader asks, so that it holds however early Qt makes it:
// a window is a frame; a picture is an image named for what it shows, and one the keyboard can press, the
// reader can press too; a decoration is not there at all; a control outside its window's visible area is not
// showing. Installed once, before the first window is made.
void installGameAccessibility();

} // namespace pantrino
