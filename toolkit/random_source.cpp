#include "random_source.h"

#include <chrono>
#include <cmath>

namespace pantrino {

void ClockSeededRandom::seed() {
    engine_.seed(static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
}

double ClockSeededRandom::uniform() {
    // generate_canonical can round up to 1.0 on some libraries; keep the value in [0, 1).
    double u = std::generate_canonical<double, 53>(engine_);
    return u < 1.0 ? u : std::nextafter(1.0, 0.0);
}

} // namespace pantrino
