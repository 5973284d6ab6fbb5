#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "shop/world.h"
#include "soak_random.h"

namespace pantrino::soak {

// The player and the screen, played by the soak's generator: input boxes get what `answer` makes, Yes/No
// boxes a coin toss, draws come from the generator (its ends 0 and just below 1 included). What an order
// was given is kept until the next order, for the report of a fault.
class SoakWorld final : public Dialogs, public RandomSource, public Screen {
  public:
    using AnswerMaker = std::string (*)(SoakRandom&);

    explicit SoakWorld(SoakRandom& random) : random_(random) {}
    SoakWorld(const SoakWorld&) = delete;
    SoakWorld& operator=(const SoakWorld&) = delete;

    operator World&() { return world_; }

    // Who answers the input boxes of the next order.
    AnswerMaker answer = [](SoakRandom&) { return std::string(); };

    std::vector<std::string> answersGiven;
    std::vector<double> drawsDealt;
    long long messages = 0;

    void beginOrder() {
        answersGiven.clear();
        drawsDealt.clear();
    }

    void message(std::string_view) override { ++messages; }
    bool askYesNo(std::string_view, std::string_view) override {
        const bool yes = random_.percent(50);
        answersGiven.push_back(yes ? "Yes" : "No");
        return yes;
    }
    EndAnswer askBeforeEnd(std::string_view, std::string_view) override {
        answersGiven.push_back("stay");
        return EndAnswer::stay;
    }
    std::string input(std::string_view, std::string_view, std::string_view) override {
        answersGiven.push_back(answer(random_));
        return answersGiven.back();
    }
    double uniform() override {
        const std::size_t k = random_.below(64);
        const double u = k == 0 ? 0.0 : k == 1 ? 0x1.fffffffffffffp-1 : random_.unit();
        drawsDealt.push_back(u);
        return u;
    }
    void setVisible(Control, bool) override {}

  private:
    SoakRandom& random_;
    World world_{*this, *this, *this};
};

} // namespace pantrino::soak
