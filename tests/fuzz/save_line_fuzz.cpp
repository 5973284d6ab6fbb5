// Feeds arbitrary bytes to the save line reader. It must never crash, and every line it takes must hold eight
// finite numbers that write back to the same line.

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "savefile/save_line.h"

namespace {

// Read by the C library, independently of the game's own number reading.
bool isFiniteNumber(const std::string& item) {
    if (item.empty()) return false;
    char* end = nullptr;
    errno = 0;
    const double v = std::strtod(item.c_str(), &end);
    if (end != item.c_str() + item.size()) return false;
    return std::isfinite(v) && !(errno == ERANGE && std::abs(v) == HUGE_VAL);
}

bool writesBackCleanly(const std::string& item) {
    return item.find_first_of("\",\r\n") == std::string::npos && item.front() != ' ' && item.back() != ' ' &&
           item.front() != '\t' && item.back() != '\t';
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view content(reinterpret_cast<const char*>(data), size);
    const auto items = pantrino::readSaveLine(content);
    if (!items) return 0;
    for (const auto& item : *items)
        if (!isFiniteNumber(item) || !writesBackCleanly(item)) std::abort();
    const auto again = pantrino::readSaveLine(pantrino::saveLine(*items));
    if (!again || *again != *items) std::abort();
    return 0;
}
