/*
 * Hands out milliseconds through a virtual call, so another clock can stand in for steady_clock,
 * whose epoch is unspecified: only differences between readings mean anything.
 */
#pragma once

#include <chrono>
#include <cstdint>

namespace pantrino {

// A millisecond clock that never wraps.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual std::uint64_t nowMs() = 0;
};

class MonotonicClock final : public Clock {
  public:
    std::uint64_t nowMs() override {
        using namespace std::chrono;
        return static_cast<std::uint64_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
};

} // namespace pantrino
