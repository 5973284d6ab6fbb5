#pragma once

#include <string_view>

#include <fontconfig/fontconfig.h>

namespace pantrino {

// Whether fontconfig knows a font that covers Japanese (null: the system's own configuration). Without one
// every text of the game shows as empty boxes.
bool japaneseFontFound(FcConfig* config);

// The one line main() tells on standard error when there is none: the package that brings the game's font.
std::string_view noJapaneseFontLine();

} // namespace pantrino
