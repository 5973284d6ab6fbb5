#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace pantrino {

inline constexpr std::string_view mainTune = "01NATSUNOKOMACHI.mid";

// The main tune starts again this long after the latest start, whichever tune is playing.
inline constexpr std::int64_t mainTuneLengthMs = 273934;

struct TuneRequest {
    int code; // the value a rule writes into oh
    std::string_view file;
};

// Served in this order, each reading oh anew.
inline constexpr std::array<TuneRequest, 3> tuneRequests{{
    {1, mainTune},         // the kind merchant's advice
    {2, "sinden.mid"},     // the forced sale
    {3, "01happyhip.mid"}, // the buy-back
}};

// The game's end: the music stops and oh keeps the code.
inline constexpr int stopRequest = 6;

} // namespace pantrino
