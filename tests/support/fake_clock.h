#pragma once

#include <cstdint>

#include "toolkit/clock.h"

namespace pantrino::testing {

// A clock that moves only when told.
class FakeClock : public Clock {
  public:
    explicit FakeClock(std::uint64_t start = 0) : now(start) {}
    std::uint64_t nowMs() override { return now; }
    void advance(std::uint64_t ms) { now += ms; }

    std::uint64_t now;
};

} // namespace pantrino::testing
