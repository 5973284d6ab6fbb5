#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include <QString>

namespace pantrino {

// The music window's status line, "ただいま", the milliseconds, "(ms)演奏中！(", the count, "回目)", written
// in place every millisecond: in UTF-16 for its label, in UTF-8 for the shop's status mirror.
class StatusLine {
  public:
    // The line as it reads before the first write.
    explicit StatusLine(std::string_view first);

    void write(std::int64_t elapsed, int playCount);
    const QString& text() const { return texts_[current_]; }
    const std::string& utf8() const { return utf8_; }

  private:
    // What a text holds beyond its fixed words: a text whose count and number of digits stay the same
    // (nearly every write) needs only its milliseconds written anew.
    struct Shape {
        std::size_t msDigits = 0;
        int playCount = -1; // -1: not a written line
        bool operator==(const Shape&) const = default;
    };

    // Two texts in turn: the labels hold the one written last, so the other is no longer theirs and is
    // rewritten in its own buffer. One still held elsewhere is copied first, as any QString is.
    std::array<QString, 2> texts_;
    std::array<Shape, 2> shapes_;
    std::size_t current_ = 0;
    std::string utf8_;
    Shape utf8Shape_;
};

} // namespace pantrino
