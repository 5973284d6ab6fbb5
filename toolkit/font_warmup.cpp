/*
 * Runs FcInit on a thread of its own, then the optional callback there; destruction waits for both
 * to finish.
 */
#include "font_warmup.h"

#include <utility>

#include <fontconfig/fontconfig.h>

namespace pantrino {

FontWarmup::FontWarmup(std::function<void()> then)
    : thread_([then = std::move(then)] {
          FcInit();
          if (then) then();
      }) {}

FontWarmup::~FontWarmup() {
    wait();
}

void FontWarmup::wait() {
    if (thread_.joinable()) thread_.join();
}

} // namespace pantrino
