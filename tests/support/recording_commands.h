#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/midi/command_strings.h"

namespace pantrino::testing {

// Records every command string in order and answers each with a scripted result (success unless told).
class RecordingCommands : public CommandStrings {
  public:
    std::vector<std::string> sent;
    std::map<std::string, int, std::less<>> results;

    int send(std::string_view command) override {
        sent.emplace_back(command);
        auto it = results.find(command);
        return it == results.end() ? commandOk : it->second;
    }

    // What was sent since the last call.
    std::vector<std::string> take() { return std::exchange(sent, {}); }
};

} // namespace pantrino::testing
