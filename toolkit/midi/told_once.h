#pragma once

#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace pantrino {

// Where a cause of silence is told: one line each, the first time only. Safe from any thread.
class ToldOnce {
  public:
    using Sink = std::function<void(std::string_view)>;
    explicit ToldOnce(Sink sink) : sink_(std::move(sink)) {}

    void operator()(const std::string& line) { tell(line, true); }
    // What may happen more than once in a run (the sound server going and coming back): told each time.
    void again(const std::string& line) { tell(line, false); }

  private:
    void tell(const std::string& line, bool once) {
        std::lock_guard lock(mutex_);
        if (!once || told_.insert(line).second) sink_("pantrino: " + line);
    }

    std::mutex mutex_;
    std::set<std::string, std::less<>> told_;
    Sink sink_;
};

// A line's list of what was tried or passed over: each item after the first follows a comma.
inline void addTo(std::string& list, const std::string& item) {
    list += (list.empty() ? "" : ", ") + item;
}

} // namespace pantrino
