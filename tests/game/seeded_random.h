#pragma once

#include <cstdint>
#include <random>

#include "shop/world.h"

namespace pantrino::testing {

// The game's generator with a seed the test chose, so that a run can be played again.
class SeededRandom final : public RandomSource {
  public:
    explicit SeededRandom(std::uint64_t seed) : engine_(seed) {}
    void seed() override { ++seeded; }
    double uniform() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine_); }
    int seeded = 0;

  private:
    std::mt19937_64 engine_;
};

} // namespace pantrino::testing
