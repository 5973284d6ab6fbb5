#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>

namespace pantrino::soak {

// The soak's one generator. Built on the engine alone, not on the library's distributions, so that a seed
// replays the same run with any standard library.
class SoakRandom {
  public:
    explicit SoakRandom(std::uint64_t seed) : engine_(seed) {}

    std::uint64_t next() { return engine_(); }
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
    bool percent(unsigned p) { return below(100) < p; }
    // Uniform in [0, 1), from the top 53 bits.
    double unit() { return static_cast<double>(next() >> 11) * 0x1.0p-53; }
    double between(double low, double high) { return low + (high - low) * unit(); }
    long long integer(long long low, long long high) {
        return low + static_cast<long long>(below(static_cast<std::size_t>(high - low + 1)));
    }

    template <typename T, std::size_t N> const T& pick(const std::array<T, N>& items) {
        return items[below(N)];
    }

  private:
    std::mt19937_64 engine_;
};

} // namespace pantrino::soak
