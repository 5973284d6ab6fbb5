/*
 * Writes the line by overwriting as little as it can. Each buffer keeps its own Shape: while that
 * matches, only the milliseconds are replaced in place, otherwise the whole line is joined anew.
 * The UTF-16 side alternates between two texts, so a change of shape rebuilds each on its own
 * turn.
 */
#include "status_line.h"

#include <algorithm>
#include <charconv>

namespace pantrino {
namespace {

constexpr std::array<std::u16string_view, 3> parts{u"ただいま", u"(ms)演奏中！(", u"回目)"};
constexpr std::array<std::string_view, 3> partsUtf8{"ただいま", "(ms)演奏中！(", "回目)"};

// The line into out, which has room for it exactly; digits are ASCII, the same in either form.
template <typename Char>
void join(Char* out, const std::array<std::basic_string_view<Char>, 3>& words, std::string_view elapsed,
          std::string_view playCount) {
    out = std::copy(words[0].begin(), words[0].end(), out);
    out = std::copy(elapsed.begin(), elapsed.end(), out);
    out = std::copy(words[1].begin(), words[1].end(), out);
    out = std::copy(playCount.begin(), playCount.end(), out);
    std::copy(words[2].begin(), words[2].end(), out);
}

template <typename Char> std::size_t length(const std::array<std::basic_string_view<Char>, 3>& words) {
    return words[0].size() + words[1].size() + words[2].size();
}

} // namespace

StatusLine::StatusLine(std::string_view first)
    : texts_{QString::fromUtf8(first.data(), static_cast<qsizetype>(first.size()))}, utf8_(first) {}

void StatusLine::write(std::int64_t elapsed, int playCount) {
    std::array<char, 24> ms{};
    const std::string_view msDigits(ms.data(), std::to_chars(ms.data(), ms.data() + ms.size(), elapsed).ptr);
    // A default Shape has no digits, so it matches no write and the first use of each buffer
    // builds the full line.
    const Shape shape{msDigits.size(), playCount};
    std::array<char, 16> count{};
    std::string_view countDigits;
    // The count is spelt out only if a buffer due now must be rebuilt. Going from 999 to 1000 ms
    // turns {3, 1} into {4, 1}: that write rebuilds one text and utf8_, the next only the other
    // text.
    if (shapes_[current_ ^ 1] != shape || utf8Shape_ != shape)
        countDigits = {count.data(), std::to_chars(count.data(), count.data() + count.size(), playCount).ptr};
    const std::size_t digits = msDigits.size() + countDigits.size();

    current_ ^= 1;
    QString& text = texts_[current_];
    if (shapes_[current_] == shape) {
        std::copy(msDigits.begin(), msDigits.end(),
                  reinterpret_cast<char16_t*>(text.data()) + parts[0].size());
    } else {
        text.resize(static_cast<qsizetype>(length(parts) + digits));
        join(reinterpret_cast<char16_t*>(text.data()), parts, msDigits, countDigits);
        shapes_[current_] = shape;
    }
    if (utf8Shape_ == shape) {
        // The first words take 12 bytes here, against 4 units in UTF-16.
        std::copy(msDigits.begin(), msDigits.end(), utf8_.data() + partsUtf8[0].size());
    } else {
        utf8_.resize(length(partsUtf8) + digits);
        join(utf8_.data(), partsUtf8, msDigits, countDigits);
        utf8Shape_ = shape;
    }
}

} // namespace pantrino
