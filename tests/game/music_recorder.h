#pragma once

// Stands between the music window and the real command-string layer: passes each command on and keeps
// it with the code the layer answered.

#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "toolkit/midi/command_strings.h"

namespace pantrino::testing {

class MusicRecorder final : public CommandStrings {
  public:
    struct Sent {
        std::string command;
        int result;
        bool operator==(const Sent&) const = default;
        friend void PrintTo(const Sent& s, std::ostream* os) {
            *os << '"' << s.command << "\" -> " << s.result;
        }
    };

    explicit MusicRecorder(CommandStrings& layer) : layer_(layer) {}

    int send(std::string_view command) override {
        const int result = layer_.send(command);
        sent_.push_back({std::string(command), result});
        return result;
    }

    const std::vector<Sent>& all() const { return sent_; }
    // What was sent since the last call.
    std::vector<Sent> sinceLastLook() {
        std::vector<Sent> news(sent_.begin() + static_cast<std::ptrdiff_t>(seen_), sent_.end());
        seen_ = sent_.size();
        return news;
    }

  private:
    CommandStrings& layer_;
    std::vector<Sent> sent_;
    std::size_t seen_ = 0;
};

} // namespace pantrino::testing
