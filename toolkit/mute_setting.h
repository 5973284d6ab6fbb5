#pragma once

namespace pantrino {

// Whether the player turned the music off, kept between runs where the desktop keeps settings:
// $XDG_CONFIG_HOME/pantrino/pantrino.conf, by default ~/.config/pantrino/pantrino.conf.
bool rememberedMute();
void rememberMute(bool muted);

} // namespace pantrino
