#pragma once

// The numbers the whole music layer shares, each said once.

namespace pantrino {

// Frames a second, of the synthesizer, the stream into the sound server and every rendering.
inline constexpr int sampleRate = 44100;
// One chunk the engine renders with its lock held: 1024 frames, 23 ms.
inline constexpr int renderChunkFrames = 1024;
// Channel 10 plays the drum kits of bank 128.
inline constexpr int drumChannel = 9;
inline constexpr int drumBank = 128;

} // namespace pantrino
