#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace pantrino {

// What a tune may ask of FluidSynth's player. Its player holds 128 tracks; every event becomes a record of
// its own in memory, and all the events due in one chunk the engine renders play while the engine's lock is
// held, so a tune past these bounds is refused rather than played.
inline constexpr std::size_t mostTracks = 128, mostChunks = 256, mostEvents = std::size_t{1} << 18,
                             mostEventsAtOnce = 1024;
// One chunk the engine renders: 1024 frames at 44.1 kHz.
inline constexpr int renderChunkFrames = 1024;
inline constexpr double renderChunkSeconds = renderChunkFrames / 44100.0;

// Why FluidSynth's player would refuse a Standard MIDI File's bytes, or why they ask too much of it; empty
// when it can play them. Reads the file as the player does, event by event.
std::string whyNotPlayable(const std::vector<std::uint8_t>& tune);

} // namespace pantrino
