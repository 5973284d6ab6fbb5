#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "shop/tune_code.h"

namespace pantrino {

// The tune the music window starts when it is made, loops and starts again on its play button.
inline constexpr std::string_view mainTuneFile = "01NATSUNOKOMACHI.mid";

// The main tune starts again this long after the latest start, whichever tune is playing.
inline constexpr std::int64_t mainTuneLengthMs = 273934;

struct TuneFile {
    TuneCode code;
    std::string_view file;
};

// The requests that start a tune, served in this order, each reading the tune request anew.
inline constexpr std::array<TuneFile, 3> tuneFiles{{
    {TuneCode::main, mainTuneFile},
    {TuneCode::forcedSale, "sinden.mid"},
    {TuneCode::buyBack, "01happyhip.mid"},
}};

} // namespace pantrino
