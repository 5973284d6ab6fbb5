// The rules soaked: days' ends from random shops, with random orders, counts and flavour answers between
// them. After every operation each field the rules drive must still read as a finite number, and nothing
// may crash. Usage: rules_soak [days [seed]]; the seed is printed, so that any fault can be replayed.

#include <array>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <set>
#include <string>
#include <string_view>
#include <utility>

#include "shop/day_end.h"
#include "shop/number_text.h"
#include "soak_orders.h"
#include "soak_world.h"

namespace pantrino::soak {
namespace {

constexpr long long defaultDays = 1'000'000;
constexpr std::uint64_t defaultSeed = 20240607;
constexpr long long longestGame = 400; // days before the soak deals a new random shop
constexpr int maxOrdersPerDay = 4;
constexpr std::size_t maxReports = 10; // faults told in full; all are counted
// The chance, in percent, that a field of a new shop gets a wild value: 0 gives a wholly plausible
// shop, 100 a wholly wild one.
constexpr auto wildPercents = std::to_array<unsigned>({0, 10, 30, 100});

using Texts = std::array<std::string, drivenFields.size()>;

// Copies the texts in the order of drivenFields, which printTexts relies on to put the right name
// beside each one.
Texts textsOf(const ShopState& s) {
    Texts t;
    for (std::size_t i = 0; i < drivenFields.size(); ++i)
        t[i] = s.text(drivenFields[i]);
    return t;
}

void printTexts(const char* heading, const Texts& t) {
    std::printf("  %s:", heading);
    for (std::size_t i = 0; i < t.size(); ++i)
        std::printf(" %.*s=\"%s\"", static_cast<int>(fieldName(drivenFields[i]).size()),
                    fieldName(drivenFields[i]).data(), t[i].c_str());
    std::printf("\n");
}

// Plays the days and keeps the tallies. Each order and each day's end goes through operate, which
// checks the fields afterwards; a fault marks the shop as broken, and a broken shop is given up.
class Soak {
  public:
    explicit Soak(std::uint64_t seed) : random_(seed), world_(random_) {}

    void run(long long days) {
        for (long long day = 0; day < days; ++day) {
            // The count starts at 0, so the first day deals a shop.
            if (daysLeft_-- <= 0) newShop();
            // From 0 to maxOrdersPerDay orders, so some days go straight to their end.
            const auto n = random_.below(maxOrdersPerDay + 1);
            for (std::size_t i = 0; i < n && !broken_; ++i) {
                const Order& order = randomOrder(random_);
                // Must be set before the order runs. It is null for an order that asks nothing, so
                // such an order must never open an input box.
                world_.answer = order.answers;
                operate(order.name, order.run);
            }
            if (!broken_) operate("endDay", endDay);
            // Makes the next day deal a new shop, since results from a broken state would only
            // repeat the fault.
            if (broken_) daysLeft_ = 0;
        }
    }

    long long operations() const { return operations_; }
    long long messages() const { return world_.messages; }
    long long faults() const { return faults_; }
    long long shops() const { return shops_; }

  private:
    // A shop from anywhere: as played, or with some or all fields at values no game reaches.
    void newShop() {
        // Starts from a fresh state because the loop below sets only the driven fields; the others
        // go back to their starting values.
        state_ = ShopState();
        const unsigned wild = random_.pick(wildPercents);
        for (const auto& range : plausibleRanges)
            state_.setText(range.field, fieldText(range, wild, random_));
        daysLeft_ = random_.integer(1, longestGame);
        broken_ = false;
        ++shops_;
        // Forgets the last order's answers and draws, so that a fault in the new shop is not
        // reported with them.
        world_.beginOrder();
        check("the new shop", textsOf(state_));
    }

    void operate(std::string_view name, void (*run)(ShopState&, World&)) {
        // Taken before the run, as the order changes the state in place and a report needs both
        // sides.
        const Texts before = textsOf(state_);
        world_.beginOrder();
        ++operations_;
        try {
            run(state_, world_);
        } catch (const std::exception& e) {
            report(name, "threw: " + std::string(e.what()), before);
            // Skips the check, so an operation counts as one fault at most.
            return;
        }
        check(name, before);
    }

    void check(std::string_view name, const Texts& before) {
        for (Field f : drivenFields) {
            // Stops at the first field that fails; the report prints all the driven fields anyway.
            if (readNumber(state_.text(f))) continue;
            report(name, "field " + std::string(fieldName(f)) + " no longer reads as a finite number",
                   before);
            return;
        }
    }

    void report(std::string_view name, const std::string& what, const Texts& before) {
        // Counted and marked before the filter below, so that repeats and faults past the limit
        // still show in the total and the exit code.
        ++faults_;
        broken_ = true;
        // Only the first fault with a given name and description is printed. The new pair is
        // already in the set when its size is tested, so the tenth distinct fault is still told
        // and the eleventh is not.
        if (!reported_.emplace(std::string(name), what).second || reported_.size() > maxReports) return;
        std::printf("FAULT in %.*s (operation %lld): %s\n", static_cast<int>(name.size()), name.data(),
                    operations_, what.c_str());
        printTexts("before", before);
        printTexts("after ", textsOf(state_));
        std::printf("  answers:");
        for (const auto& a : world_.answersGiven)
            std::printf(" \"%s\"", a.c_str());
        std::printf("\n  draws:");
        for (double u : world_.drawsDealt)
            std::printf(" %.17g", u);
        std::printf("\n");
    }

    // Declared before the world, which keeps a reference to it: members are built in the order of
    // their declaration.
    SoakRandom random_;
    SoakWorld world_;
    ShopState state_;
    long long daysLeft_ = 0;
    bool broken_ = false;
    long long operations_ = 0;
    long long faults_ = 0;
    long long shops_ = 0;
    std::set<std::pair<std::string, std::string>> reported_;
};

// Accepts a text only if the whole of it is a number that fits the type: "12x" stops early and
// fails, and so does an empty text.
template <typename T> bool parse(const char* text, T& out) {
    const std::string_view s(text);
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
    return ec == std::errc() && p == s.data() + s.size();
}

} // namespace
} // namespace pantrino::soak

int main(int argc, char* argv[]) {
    using namespace pantrino::soak;
    long long days = defaultDays;
    std::uint64_t seed = defaultSeed;
    // The count of arguments is tested before each one is read. Zero days are allowed, negative
    // ones are not.
    if (argc > 3 || (argc > 1 && (!parse(argv[1], days) || days < 0)) ||
        (argc > 2 && !parse(argv[2], seed))) {
        std::fprintf(stderr, "usage: %s [days [seed]]\n", argv[0]);
        return 2;
    }
    std::printf("rules soak: %lld days, seed %llu\n", days, static_cast<unsigned long long>(seed));
    // Flushed before the run, so that the seed is already out if a crash ends the program.
    std::fflush(stdout);

    Soak soak(seed);
    const auto start = std::chrono::steady_clock::now();
    soak.run(days);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

    std::printf(
        "%lld days in %lld shops, %lld operations, %lld messages, %.2f s (%.0f days/s); %lld faults\n", days,
        soak.shops(), soak.operations(), soak.messages(), seconds, static_cast<double>(days) / seconds,
        soak.faults());
    // 0 means no faults and 1 means some; 2 is kept for wrong arguments.
    return soak.faults() == 0 ? 0 : 1;
}
