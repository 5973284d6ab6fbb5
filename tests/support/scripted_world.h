#pragma once

// A stand-in for the player and the screen: records what the player sees, in order, answers the input
// boxes from a script, and deals scripted random draws. It gives the rules a World of itself.

#include <deque>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "shop/shop_state.h"
#include "shop/world.h"

namespace pantrino::testing {

class ScriptedWorld : public Dialogs, public RandomSource, public Screen {
  public:
    ScriptedWorld() = default;
    ScriptedWorld(const ScriptedWorld&) = delete;
    // A fresh script in the same place: the world it gives stays its own.
    ScriptedWorld& operator=(ScriptedWorld&& other) {
        seen = std::move(other.seen);
        visible = std::move(other.visible);
        answers = std::move(other.answers);
        yesNo = std::move(other.yesNo);
        endAnswers = std::move(other.endAnswers);
        draws = std::move(other.draws);
        seeded = other.seeded;
        return *this;
    }

    operator World&() { return world_; }

    // What the player saw, in order: "message: …", "ask: …|title", "end: …|title", "input:
    // prompt|title|default", "show th", "hide th".
    std::vector<std::string> seen;
    std::map<Control, bool> visible;
    std::deque<std::string> answers;  // input boxes, in order
    std::deque<bool> yesNo;           // Yes/No boxes, in order
    std::deque<EndAnswer> endAnswers; // the questions before the end, in order
    std::deque<double> draws;         // uniform values, in order
    int seeded = 0;                   // calls of seed()

    // Queues a draw that drawInt(n) turns into k.
    void drawInt(int k, int n) { draws.push_back((k + 0.5) / n); }
    void drawInts(std::initializer_list<std::pair<int, int>> kn) {
        for (auto [k, n] : kn)
            drawInt(k, n);
    }

    void message(std::string_view text) override { seen.push_back("message: " + std::string(text)); }
    bool askYesNo(std::string_view text, std::string_view title) override {
        seen.push_back("ask: " + std::string(text) + "|" + std::string(title));
        if (yesNo.empty()) throw std::logic_error("unexpected Yes/No box");
        bool answer = yesNo.front();
        yesNo.pop_front();
        return answer;
    }
    EndAnswer askBeforeEnd(std::string_view text, std::string_view title) override {
        seen.push_back("end: " + std::string(text) + "|" + std::string(title));
        if (endAnswers.empty()) throw std::logic_error("unexpected question before the end");
        EndAnswer answer = endAnswers.front();
        endAnswers.pop_front();
        return answer;
    }
    std::string input(std::string_view prompt, std::string_view title, std::string_view def) override {
        seen.push_back("input: " + std::string(prompt) + "|" + std::string(title) + "|" + std::string(def));
        if (answers.empty()) throw std::logic_error("unexpected input box");
        std::string answer = answers.front();
        answers.pop_front();
        return answer;
    }
    void seed() override { ++seeded; }
    double uniform() override {
        if (draws.empty()) throw std::logic_error("unexpected random draw");
        double u = draws.front();
        draws.pop_front();
        return u;
    }
    void setVisible(Control c, bool v) override {
        visible[c] = v;
        seen.push_back((v ? "show " : "hide ") + std::string(controlName(c)));
    }

    bool isVisible(Control c) const {
        auto it = visible.find(c);
        return it != visible.end() && it->second;
    }
    // Only the messages, in order.
    std::vector<std::string> messages() const {
        std::vector<std::string> out;
        for (const auto& s : seen)
            if (s.starts_with("message: ")) out.push_back(s.substr(9));
        return out;
    }
    void clear() { seen.clear(); }

  private:
    World world_{*this, *this, *this};
};

// Sets several fields at once from texts.
inline void setFields(ShopState& s, std::initializer_list<std::pair<Field, const char*>> fields) {
    for (auto [f, t] : fields)
        s.setText(f, t);
}

} // namespace pantrino::testing
