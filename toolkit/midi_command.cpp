/*
 * Turns a command string into a MidiCommand in two steps: words splits the text, then
 * parseMidiCommand matches the words by position. The first word picks the verb, the verb fixes
 * how many words follow, and whatever is left must be a known flag. Any misfit gives an empty
 * result, never a half-filled command.
 */
#include "midi_command.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <vector>

namespace pantrino {

namespace {

struct VerbWord {
    std::string_view word;
    MidiVerb verb;
};
constexpr std::array verbWords{VerbWord{"open", MidiVerb::open}, VerbWord{"play", MidiVerb::play},
                               VerbWord{"close", MidiVerb::close}};

// The caller's window gets no notice either way; both flags are accepted and change nothing.
constexpr std::array flagWords{std::string_view{"notify"}, std::string_view{"wait"}};

bool isSpace(char c) {
    return c == ' ' || c == '\t';
}

// Splits at blanks; a double-quoted word may hold blanks. Empty on an unclosed quote.
std::optional<std::vector<std::string>> words(std::string_view text) {
    std::vector<std::string> out;
    std::size_t i = 0;
    while (true) {
        while (i < text.size() && isSpace(text[i]))
            ++i;
        if (i == text.size()) return out;
        // A quote counts only at the start of a word, and the closing quote ends the word even
        // with no blank after it: "a b"c gives two words, a b and c.
        if (text[i] == '"') {
            std::size_t close = text.find('"', i + 1);
            if (close == std::string_view::npos) return std::nullopt;
            out.emplace_back(text.substr(i + 1, close - i - 1));
            i = close + 1;
        } else {
            std::size_t end = i;
            while (end < text.size() && !isSpace(text[end]))
                ++end;
            out.emplace_back(text.substr(i, end - i));
            i = end;
        }
    }
}

} // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        // The casts matter because tolower is undefined for negative values, which a plain char
        // can hold for bytes above 127.
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

std::optional<MidiCommand> parseMidiCommand(std::string_view text) {
    auto list = words(text);
    if (!list || list->empty()) return std::nullopt;
    const auto& w = *list;
    auto verb =
        std::ranges::find_if(verbWords, [&](const VerbWord& v) { return equalsIgnoringCase(v.word, w[0]); });
    if (verb == verbWords.end()) return std::nullopt;

    MidiCommand command{verb->verb, {}, {}};
    std::size_t next = 1;
    if (command.verb == MidiVerb::open) {
        // An empty file name can still get here, since a quoted "" counts as a word.
        if (w.size() < 4 || w[1].empty() || !equalsIgnoringCase(w[2], "alias")) return std::nullopt;
        command.file = w[1];
        command.alias = w[3];
        next = 4;
    } else {
        if (w.size() < 2) return std::nullopt;
        command.alias = w[1];
        next = 2;
    }
    // For open "my tune.mid" alias bg notify the list has five words, so only index 4 is checked
    // here.
    for (; next < w.size(); ++next) {
        bool isFlag = std::ranges::any_of(flagWords,
                                          [&](std::string_view f) { return equalsIgnoringCase(f, w[next]); });
        if (!isFlag) return std::nullopt;
    }
    return command;
}

} // namespace pantrino
