#pragma once

namespace pantrino {

// What a rule writes into the tune request (oh) to ask the music window for a change; it writes none back
// once served.
enum class TuneCode {
    none = 0,
    main = 1,       // the kind merchant's advice
    forcedSale = 2, // the rough merchant takes the sword
    buyBack = 3,    // the sword comes home
    stop = 6,       // the game's end: the music stops and the request keeps the code
};

} // namespace pantrino
