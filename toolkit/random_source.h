#pragma once

#include <random>

#include "shop/world.h"

namespace pantrino {

// The game's generator: uniform values, seeded once from the clock.
class ClockSeededRandom final : public RandomSource {
  public:
    void seed() override;
    double uniform() override;

  private:
    std::mt19937_64 engine_;
};

} // namespace pantrino
