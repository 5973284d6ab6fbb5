#pragma once

#include <functional>
#include <thread>

namespace pantrino {

// Reads the font configuration on a thread of its own while the GUI thread connects to the display and
// builds the windows: fontconfig parses some eighty files, which otherwise happens inside the first text the
// game measures. then runs on the same thread after it. wait() before the first font is used (the first text
// measured or painted), so that fontconfig is not read twice over, once on each thread.
class FontWarmup {
  public:
    explicit FontWarmup(std::function<void()> then = {});
    ~FontWarmup();
    FontWarmup(const FontWarmup&) = delete;
    FontWarmup& operator=(const FontWarmup&) = delete;

    void wait();

  private:
    std::thread thread_;
};

} // namespace pantrino
