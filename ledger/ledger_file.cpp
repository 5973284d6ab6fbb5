/*
 * Turns the ledger into lines of text and back, then cuts what was read to the save being
 * continued. readLedger runs parseLedger and then matchToSave; writeLedger runs ledgerText. The
 * line order is fixed: header, difficulty, save, then texts before the days that name them,
 * because readDay accepts only places already read. Trouble comes back as a single line, and
 * trouble in reading goes before a cut.
 */
#include "ledger_file.h"

#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <vector>

#include "shop/heirloom.h"
#include "shop/number_text.h"
#include "toolkit/files/regular_file.h"
#include "toolkit/files/replace_file.h"

namespace pantrino {
namespace {

constexpr std::string_view header = "pantrino ledger 1";
constexpr std::string_view difficultyTag = "difficulty ";
constexpr std::string_view saveTag = "save ";
constexpr std::string_view textTag = "t ";
// A field's text on the board is a number: a few dozen characters at the very most.
constexpr std::size_t maxValueBytes = 32;

struct DifficultyName {
    Difficulty difficulty;
    std::string_view name;
};
constexpr std::array<DifficultyName, 3> difficultyNames{{
    {Difficulty::standard, "standard"},
    {Difficulty::easy, "easy"},
    {Difficulty::hard, "hard"},
}};
constexpr std::string_view noDifficulty = "none";

// An empty optional is written as "none", which readDifficulty turns back into an empty optional.
std::string_view nameOf(const std::optional<Difficulty>& d) {
    for (const auto& n : difficultyNames)
        if (d && n.difficulty == *d) return n.name;
    return noDifficulty;
}

// False for a name that is none of them.
bool readDifficulty(std::string_view name, std::optional<Difficulty>& difficulty) {
    difficulty.reset();
    if (name == noDifficulty) return true;
    for (const auto& n : difficultyNames)
        if (n.name == name) {
            difficulty = n.difficulty;
            return true;
        }
    return false;
}

// A text on one line: a box's text never holds a line end, but a line end must never split a record.
std::string oneLine(std::string_view text) {
    std::string line(text);
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    return line;
}

// The whole text must be the number: "12" gives 12, while "12a", "+12" and an empty text give
// nothing. So does a value outside Int, such as 70000 for std::uint16_t.
template <typename Int> std::optional<Int> wholeNumber(std::string_view text) {
    Int value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

// Empty parts are kept: "a,,b" gives three parts, and an empty text gives one empty part. A day
// without news therefore still has its ninth part.
std::vector<std::string_view> split(std::string_view line, char by) {
    std::vector<std::string_view> parts;
    for (;;) {
        const auto at = line.find(by);
        parts.push_back(line.substr(0, at));
        if (at == std::string_view::npos) return parts;
        line.remove_prefix(at + 1);
    }
}

bool isValue(std::string_view text) {
    return !text.empty() && text.size() <= maxValueBytes && readNumber(text).has_value();
}

// One day's line, checked against the ledger so far: running counts rise, box texts are known.
std::optional<LedgerDay> readDay(std::string_view line, const Ledger& ledger) {
    // The parts are running count, day, next day, heirloom, funds, stock, sold, spent and news
    // places, as in "12,5,6,0,300,4,2,120,0 3". No value may hold a comma.
    const auto parts = split(line, ',');
    if (parts.size() != 9) return std::nullopt;
    LedgerDay day;
    const auto running = wholeNumber<std::int64_t>(parts[0]);
    const auto heirloom = wholeNumber<int>(parts[3]);
    const auto spent = readNumber(parts[7]);
    if (!running || *running < 1 || !heirloom || *heirloom < -1 || *heirloom > 2 || !spent)
        return std::nullopt;
    // Counts may skip but must rise, since the recorder goes on from the last one.
    if (!ledger.days.empty() && *running <= ledger.days.back().running) return std::nullopt;
    for (std::size_t i : {1, 2, 4, 5, 6})
        if (!isValue(parts[i])) return std::nullopt;
    day.running = *running;
    day.day = parts[1];
    day.nextDay = parts[2];
    day.heirloom = *heirloom;
    day.funds = parts[4];
    day.stock = parts[5];
    day.sold = parts[6];
    day.spent = *spent;
    // Tested first because split would give one empty part here, and wholeNumber refuses that.
    if (!parts[8].empty())
        for (std::string_view place : split(parts[8], ' ')) {
            const auto p = wholeNumber<std::uint16_t>(place);
            if (!p || *p >= ledger.texts().size() || day.news.size() >= Ledger::maxNewsPerDay)
                return std::nullopt;
            day.news.push_back(*p);
        }
    return day;
}

std::string about(const std::filesystem::path& file) {
    return "the ledger " + file.string();
}

// Sold and bought back count as the same, since a buy-back can follow the day's end before the
// save: 1 against a saved 2 agrees, 0 against a saved 2 does not.
bool sameHeldness(int heirloom, double saved) {
    return (heirloom == static_cast<int>(Heirloom::held)) == (saved == static_cast<int>(Heirloom::held));
}

} // namespace

std::filesystem::path ledgerFilePath(const std::filesystem::path& saveFile) {
    return saveFile.parent_path() / (saveFile.stem().string() + ".ledger");
}

std::string ledgerText(const Ledger& ledger, const SavedItems& save) {
    std::string text;
    text.reserve(256 + ledger.days.size() * 48);
    text += header;
    text += '\n';
    text += difficultyTag;
    text += nameOf(ledger.difficulty);
    text += '\n';
    std::string line = saveLine(save);
    // A second line end would leave an empty line after the save's, and parseLedger would stop
    // there as at a broken day.
    while (line.ends_with('\n') || line.ends_with('\r'))
        line.pop_back();
    text += saveTag;
    text += line;
    text += '\n';
    // Only the texts the days still name, in their new places.
    std::vector<int> newPlace(ledger.texts().size(), -1);
    std::vector<std::uint16_t> kept;
    for (const auto& day : ledger.days)
        for (auto place : day.news)
            if (place < newPlace.size() && newPlace[place] < 0) {
                newPlace[place] = static_cast<int>(kept.size());
                kept.push_back(place);
            }
    for (auto place : kept) {
        text += textTag;
        text += oneLine(ledger.text(place));
        text += '\n';
    }
    for (const auto& day : ledger.days) {
        text += std::to_string(day.running);
        for (const std::string* value : {&day.day, &day.nextDay})
            (text += ',') += *value;
        (text += ',') += std::to_string(day.heirloom);
        for (const std::string* value : {&day.funds, &day.stock, &day.sold})
            (text += ',') += *value;
        (text += ',') += textOf(day.spent);
        text += ',';
        bool first = true;
        for (auto place : day.news) {
            // Skips the same out-of-range places as the pass above, so each place written has its
            // text line.
            if (place >= newPlace.size()) continue;
            if (!first) text += ' ';
            first = false;
            text += std::to_string(newPlace[place]);
        }
        text += '\n';
    }
    return text;
}

LedgerReading parseLedger(std::string_view text) {
    LedgerReading reading;
    // Returns what was read up to here along with the reason, so earlier days survive a later
    // broken line.
    const auto broken = [&reading](std::size_t lineNumber, std::string_view why) {
        reading.told = "line " + std::to_string(lineNumber) + " " + std::string(why);
        return reading;
    };
    std::size_t lineNumber = 0;
    bool headerRead = false, difficultyRead = false;
    while (!text.empty()) {
        ++lineNumber;
        const auto end = text.find('\n');
        // A last line without its line end is refused even if it looks whole: "120" cut to "12"
        // would still read as a number.
        if (end == std::string_view::npos)
            return broken(lineNumber, "is cut short: the days before it are kept");
        const std::string_view line = text.substr(0, end);
        text.remove_prefix(end + 1);
        if (!headerRead) {
            if (line != header) return broken(lineNumber, "is not a ledger's first line: nothing is kept");
            headerRead = true;
        } else if (!difficultyRead) {
            if (!line.starts_with(difficultyTag) ||
                !readDifficulty(line.substr(difficultyTag.size()), reading.ledger.difficulty))
                return broken(lineNumber, "names no difficulty: nothing is kept");
            difficultyRead = true;
        } else if (!reading.save) {
            reading.save =
                line.starts_with(saveTag) ? readSaveLine(line.substr(saveTag.size())) : std::nullopt;
            if (!reading.save) return broken(lineNumber, "is not the save's line: nothing is kept");
        } else if (line.starts_with(textTag)) {
            const auto before = reading.ledger.texts().size();
            // An unchanged size means the text was already there. Accepting it would shift the
            // places after it: in a, b, a, the third line would get place 0 and the days' place 2
            // would name nothing.
            if (!reading.ledger.place(line.substr(textTag.size())) || reading.ledger.texts().size() == before)
                return broken(lineNumber, "is a text too many: the days before it are kept");
        } else if (auto day = readDay(line, reading.ledger)) {
            reading.ledger.days.push_back(std::move(*day));
        } else {
            return broken(lineNumber, "is not a day: the days before it are kept");
        }
    }
    if (!reading.save) return broken(lineNumber, "ends the file before the save's line: nothing is kept");
    return reading;
}

std::string matchToSave(LedgerReading& reading, const SavedItems& save) {
    Ledger& ledger = reading.ledger;
    // Items 0, 1, 2 and 6 are used as the day, the heirloom, the stock and the funds.
    const auto savedDay = readNumber(save[0]);
    const double savedHeirloom = valueOf(save[1]);
    // Written with this save, and whole: its last day leads to the saved one (or it has none, and the save is
    // a new game's first day).
    const bool leadsToSave = ledger.days.empty()
                                 ? savedDay == 1 && savedHeirloom == static_cast<int>(Heirloom::held)
                                 : readNumber(ledger.days.back().nextDay) == savedDay;
    if (reading.save && *reading.save == save && leadsToSave) return {};
    const double savedStock = valueOf(save[2]);
    const double savedFunds = valueOf(save[6]);
    std::size_t keep = 0;
    // Searched from the newest day, because day numbers repeat once the board goes back to 1. With
    // next days 2, 3, 4, 5 and a save on day 4, the third day is tried first; if its heirloom,
    // funds and stock fit too, keep is 3 and one day is dropped.
    for (std::size_t i = ledger.days.size(); i > 0; --i) {
        const LedgerDay& day = ledger.days[i - 1];
        if (savedDay && readNumber(day.nextDay) == savedDay && sameHeldness(day.heirloom, savedHeirloom) &&
            savedFunds <= valueOf(day.funds) && savedStock >= valueOf(day.stock)) {
            keep = i;
            break;
        }
    }
    const std::size_t had = ledger.days.size();
    ledger.days.resize(keep);
    if (keep == 0) {
        // Another game's, or one whose days cannot be told apart from it: nothing of it counts.
        ledger = Ledger();
        return had == 0 ? std::string() : "does not belong to the save: its days are dropped";
    }
    // The save's items differ from those in the file, but the last day still leads to them, so
    // nothing is lost or told.
    if (keep == had) return {};
    return "goes past the save: its last " + std::to_string(had - keep) + " days are dropped";
}

LedgerReading readLedger(const std::filesystem::path& file, const SavedItems& save) {
    LedgerReading reading;
    struct stat status {};
    const Descriptor fd = openRegularFile(file, status);
    if (fd.get() < 0) {
        // errno is still the one from the open, so no other call that may set it can come between.
        if (errno != ENOENT && errno != ENOTDIR)
            reading.told = about(file) + " cannot be read: " + std::strerror(errno);
        return reading;
    }
    // Checked before the buffer is made, so an oversized file costs no memory.
    if (status.st_size < 0 || static_cast<std::uint64_t>(status.st_size) > maxLedgerBytes) {
        reading.told = about(file) + " is larger than a ledger can be: not read";
        return reading;
    }
    std::string text(static_cast<std::size_t>(status.st_size), '\0');
    if (!text.empty() && !readAt(fd.get(), 0, reinterpret_cast<std::uint8_t*>(text.data()), text.size())) {
        reading.told = about(file) + " cannot be read";
        return reading;
    }
    reading = parseLedger(text);
    if (!reading.told.empty()) reading.told = about(file) + ": " + reading.told;
    // Runs even after a parse error, since the days kept must still fit the save; the parse error
    // is then the one told.
    const std::string cut = matchToSave(reading, save);
    if (reading.told.empty() && !cut.empty()) reading.told = about(file) + " " + cut;
    return reading;
}

// False means the replacement failed, which the caller has to tell the player.
bool writeLedger(ReplacedFile& file, const Ledger& ledger, const SavedItems& save) {
    return file.replace(ledgerText(ledger, save));
}

} // namespace pantrino
