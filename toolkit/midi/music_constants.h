#pragma once

// The numbers the whole music layer shares, each said once.

namespace pantrino {

// Frames a second, of the synthesizer, the stream into the sound server and every rendering.
inline constexpr int sampleRate = 44100;
// One chunk the engine renders with its lock held: 256 frames, 5.8 ms, so that the game's calls wait at
// most that long whatever the tune (the tunes' check bounds what the player is asked in any 23 ms).
inline constexpr int renderChunkFrames = 256;
// The span of a tune over which what its events cost is bounded, and what its rendering takes is weighed:
// 1024 frames, 23 ms.
inline constexpr int busiestSpanFrames = 1024;
// Channel 10 plays the drum kits of bank 128.
inline constexpr int drumChannel = 9;
inline constexpr int drumBank = 128;

} // namespace pantrino
