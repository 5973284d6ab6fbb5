// Rules throughput: days' ends per second, from a new game, with a world that shows nothing and deals
// draws from a fixed script. Prints each run and the median. Usage: rules_throughput [days [runs]].

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <vector>

#include "shop/day_end.h"
#include "shop/title_orders.h"

namespace pantrino {
namespace {

// The script of draws: a fixed spread over [0, 1), dealt round and round.
class ScriptedDraws final : public Dialogs, public RandomSource, public Screen {
  public:
    // The xorshift steps need a nonzero seed, since zero would stay zero. The seed is fixed, so
    // each object deals the same draws and runs can be compared.
    ScriptedDraws() {
        unsigned long long x = 88172645463325252ull;
        for (double& u : script_) {
            x ^= x << 13;
            x ^= x >> 7;
            x ^= x << 17;
            // Dropping 11 bits leaves 53, which a double holds exactly; the largest result is 1 -
            // 2^-53, so a draw never reaches 1.
            u = static_cast<double>(x >> 11) * 0x1.0p-53;
        }
    }
    void message(std::string_view) override {}
    bool askYesNo(std::string_view, std::string_view) override { return false; }
    EndAnswer askBeforeEnd(std::string_view, std::string_view) override { return EndAnswer::stay; }
    std::string input(std::string_view, std::string_view, std::string_view) override { return {}; }
    // After 1021 draws the script starts again: the draw with next_ at 1021 takes entry 0.
    double uniform() override { return script_[next_++ % script_.size()]; }
    void setVisible(Control, bool) override {}

  private:
    std::array<double, 1021> script_{};
    std::size_t next_ = 0;

  public:
    World world{*this, *this, *this};
};

// State and script are made anew for each call, so no run inherits a grown shop or a half-dealt
// script. Starting the game stays outside the timed span.
double daysPerSecond(long long days) {
    ShopState state;
    ScriptedDraws draws;
    World& world = draws.world;
    startNewGame(state, world);
    const auto start = std::chrono::steady_clock::now();
    for (long long d = 0; d < days; ++d)
        endDay(state, world);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return static_cast<double>(days) / seconds;
}

bool parse(const char* text, long long& out) {
    // from_chars stops at the first character that doesn't fit, so "12x" fails the end check; an
    // overflow fails through ec, and "0" or "-5" through the last test.
    const std::string_view s(text);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size() && out > 0;
}

} // namespace
} // namespace pantrino

int main(int argc, char* argv[]) {
    long long days = 200000;
    long long runs = 7;
    if (argc > 3 || (argc > 1 && !pantrino::parse(argv[1], days)) ||
        (argc > 2 && !pantrino::parse(argv[2], runs))) {
        std::fprintf(stderr, "usage: %s [days [runs]]\n", argv[0]);
        return 2;
    }
    std::vector<double> rates;
    for (long long r = 0; r < runs; ++r) {
        rates.push_back(pantrino::daysPerSecond(days));
        std::printf("run %lld: %.0f days/s\n", r + 1, rates.back());
    }
    // Sorted only after the runs have been printed in their order. runs is at least 1, so the
    // index is valid: 7 runs take rates[3], and an even 4 take rates[2], the upper of the middle
    // two.
    std::sort(rates.begin(), rates.end());
    std::printf("median: %.0f days/s (%lld runs of %lld days)\n", rates[rates.size() / 2], runs, days);
    return 0;
}
