// The ledger's file beside the save: written whole, read back without waiting and within bounds, and never
// trusted over the save.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "ledger/ledger_file.h"
#include "tests/savefile/temp_folder.h"

namespace pantrino {
namespace {

using testing::readBytes;
using testing::TempFolder;
using testing::writeBytes;

// Builds ledgers with played() and matching saves with saveAfter(), then checks how the ledger's
// text is written and read back. Tests that touch the disk write a whole or damaged ledger into a
// temporary folder, read it with a chosen save, and check which days are kept and whether a line
// is told. Kept days are compared by their running counts, through runningCounts() and upTo(). The
// tests share no state but the constant below.
const std::string longVoice(480, 'x');

// A game of `days` days from 始めから at 簡単: the forced sale on day 30, funds rising after it, every day's
// news one short box and every seventh day a customer's long speech too.
Ledger played(int days) {
    Ledger ledger;
    ledger.difficulty = Difficulty::easy;
    const auto shortBox = *ledger.place("品揃えが悪いことで評判が一気に悪くなった");
    // Each text is placed once, and the days hold only what place() returned for it, so a repeated
    // speech need not be a repeated text.
    const auto longBox = *ledger.place(longVoice);
    int day = 1;
    for (int i = 1; i <= days; ++i) {
        LedgerDay d;
        d.running = i;
        d.day = std::to_string(day);
        d.heirloom = i >= 30 ? 1 : 0;
        // The day restarts at 1 after the sale while the running count goes on: running 30 is day
        // 30 with next day 1, running 31 is day 1, and running 40 is day 10 again.
        day = i == 30 ? 1 : day + 1;
        d.nextDay = std::to_string(day);
        // Funds start below zero and turn positive on running 28: 27 * 37 - 1000 is -1, 28 * 37 -
        // 1000 is 36.
        d.funds = std::to_string(i * 37 - 1000);
        d.stock = std::to_string(1000 - i % 700);
        d.sold = std::to_string(i % 300);
        d.spent = i % 3 == 0 ? 1500 : 0;
        d.news = {shortBox};
        if (i % 7 == 0) d.news.push_back(longBox);
        ledger.days.push_back(d);
    }
    return ledger;
}

// The save as it stood at the start of the day after the ledger's last day.
SavedItems saveAfter(const Ledger& ledger) {
    // Needs a ledger of at least one day, since back() of an empty vector is undefined.
    const LedgerDay& last = ledger.days.back();
    // The order matters, as the tests below change items by index: 0 is the next day, 1 the
    // heirloom, 2 the stock and 6 the funds. The other four are fixed numbers that no LedgerDay
    // holds.
    return {last.nextDay, std::to_string(last.heirloom), last.stock, "50", "40", "30", last.funds, "12"};
}

// The running count names a day uniquely; the day's own number does not, as it restarts after the
// sale.
std::vector<std::int64_t> runningCounts(const Ledger& ledger) {
    std::vector<std::int64_t> counts;
    for (const auto& d : ledger.days)
        counts.push_back(d.running);
    return counts;
}

std::vector<std::int64_t> upTo(std::int64_t n) {
    std::vector<std::int64_t> counts;
    for (std::int64_t i = 1; i <= n; ++i)
        counts.push_back(i);
    return counts;
}

TEST(LedgerFile, ReadsBackEveryDayAsWritten) {
    TempFolder folder;
    const auto file = ledgerFilePath(folder.path() / "ｋｕｒ.dat");
    EXPECT_EQ(file.filename(), "ｋｕｒ.ledger");
    // Forty days reach past the sale on day 30, so both heirloom values and the restarted day
    // numbers make the round trip.
    const Ledger ledger = played(40);
    ReplacedFile replaced(file);
    ASSERT_TRUE(writeLedger(replaced, ledger, saveAfter(ledger)));
    const LedgerReading read = readLedger(file, saveAfter(ledger));
    EXPECT_EQ(read.told, "");
    EXPECT_EQ(read.ledger.difficulty, Difficulty::easy);
    ASSERT_EQ(read.ledger.days.size(), 40u);
    for (std::size_t i = 0; i < 40; ++i) {
        const LedgerDay &a = ledger.days[i], &b = read.ledger.days[i];
        EXPECT_EQ(std::tie(a.running, a.day, a.nextDay, a.heirloom, a.funds, a.stock, a.sold, a.spent),
                  std::tie(b.running, b.day, b.nextDay, b.heirloom, b.funds, b.stock, b.sold, b.spent));
        // Stops here on a mismatch, as the loop below indexes both lists by the first one's size.
        // The boxes are compared as text, each looked up in its own ledger, so their numbering may
        // differ.
        ASSERT_EQ(a.news.size(), b.news.size());
        for (std::size_t k = 0; k < a.news.size(); ++k)
            EXPECT_EQ(ledger.text(a.news[k]), read.ledger.text(b.news[k]));
    }
}

TEST(LedgerFile, GrowsByLessThanTwoHundredBytesADay) {
    const SavedItems save{"1", "0", "1000", "0", "0", "0", "2000", "0"};
    for (int days : {20, 2000, 20000}) {
        const std::size_t bytes = ledgerText(played(days), save).size();
        // The size without days, plus room for the two texts stored once: 480 bytes for the speech
        // and 80 for the short box.
        const std::size_t empty = ledgerText(Ledger(), save).size() + longVoice.size() + 80;
        EXPECT_LE(bytes, empty + static_cast<std::size_t>(days) * 200) << days << " days";
        // The bound that catches a speech written out each time: 2000 days hold it 285 times,
        // 136800 bytes, well over the 80000 allowed here but within the looser bound above.
        EXPECT_LE(bytes, static_cast<std::size_t>(days) * 40 + empty) << days << " days, as written";
    }
}

TEST(LedgerFile, FollowsTheSaveItContinues) {
    const Ledger ledger = played(60);
    // Cuts a copy to its first n days, so the save matches running day n and the full ledger stays
    // whole for writing.
    const auto day = [&ledger](std::size_t n) {
        Ledger cut = ledger;
        cut.days.resize(n);
        return saveAfter(cut);
    };
    SavedItems afterOrders = day(45);
    // Running 45 leaves funds of 665 and stock of 955, so this save has -835 and 1055. Spending
    // after the day's start must still match that day.
    afterOrders[6] = std::to_string(std::stoi(afterOrders[6]) - 1500); // paid for goods
    afterOrders[2] = std::to_string(std::stoi(afterOrders[2]) + 100);  // and got them
    afterOrders[3] = "100";                                            // and a cleaning
    SavedItems richer = day(45);
    richer[6] = "999999";
    SavedItems otherGame = day(60);
    // The ledger's next days go no higher than 31, so none leads to day 500.
    otherGame[0] = "500";
    struct Case {
        const char* what;
        SavedItems save;
        std::vector<std::int64_t> days;
        bool told;
    };
    const Case cases[] = {
        {"the save it was written with", day(60), upTo(60), false},
        {"an older save of the same game, made at a day's start", day(45), upTo(45), true},
        {"an older save made after that day's orders", afterOrders, upTo(45), true},
        // Day 10 came twice: before the sale (running 10) and after it (running 39); the sword tells them.
        {"an older save from before the forced sale", day(10), upTo(10), true},
        {"a save with more funds than that day could leave", richer, {}, true},
        {"another game's save", otherGame, {}, true},
        {"a new game's first day", SavedItems{"1", "0", "1000", "5", "6", "7", "2000", "0"}, {}, true},
    };
    TempFolder folder;
    const auto file = folder.path() / "ｋｕｒ.ledger";
    ReplacedFile replaced(file);
    // Written once, with the save of running 60; the cases differ only in the save they read it
    // with.
    ASSERT_TRUE(writeLedger(replaced, ledger, day(60)));
    for (const auto& c : cases) {
        const LedgerReading read = readLedger(file, c.save);
        EXPECT_EQ(runningCounts(read.ledger), c.days) << c.what;
        EXPECT_EQ(!read.told.empty(), c.told) << c.what << ": " << read.told;
        EXPECT_EQ(read.told.find('\n'), std::string::npos) << c.what;
        EXPECT_EQ(read.ledger.difficulty.has_value(), !c.days.empty())
            << c.what << ": a dropped ledger is no game from 始めから";
    }
}

TEST(LedgerFile, ABrokenFileCostsOneLineAndKeepsWhatCanBeRead) {
    const Ledger ledger = played(30);
    const SavedItems save = saveAfter(ledger);
    const std::string whole = ledgerText(ledger, save);
    // Gives the offset where day n's line begins, so substr(0, dayLine(n)) keeps the text before
    // it, newline included. The day must be in the text: npos + 1 wraps to 0 and would keep
    // nothing.
    const auto dayLine = [&whole](int n) { return whole.find("\n" + std::to_string(n) + ",") + 1; };
    Ledger earlier = ledger;
    earlier.days.resize(20);
    // Matches running 20, so damage from day 21 on still leaves the days this save needs.
    const SavedItems earlierSave = saveAfter(earlier);

    struct Case {
        const char* what;
        std::function<void(const std::filesystem::path&)> make;
        SavedItems save;
        std::vector<std::int64_t> days;
        bool told;
    };
    const Case cases[] = {
        {"missing: a game saved before the ledger was kept", [](const auto&) {}, save, {}, false},
        {"empty", [](const auto& f) { writeBytes(f, ""); }, save, {}, true},
        {"cut short inside day 21, continued from day 21's start",
         [&](const auto& f) { writeBytes(f, whole.substr(0, dayLine(21) + 5)); }, earlierSave, upTo(20),
         true},
        {"cut short, so not the save it was written with",
         [&](const auto& f) { writeBytes(f, whole.substr(0, dayLine(21))); },
         save,
         {},
         true},
        {"a day made of nonsense",
         [&](const auto& f) { writeBytes(f, whole.substr(0, dayLine(25)) + "25,x\n"); }, earlierSave,
         upTo(20), true},
        {"a box that is not in it",
         [&](const auto& f) { writeBytes(f, whole.substr(0, dayLine(21)) + "21,22,23,0,1,1,1,0,7\n"); },
         earlierSave, upTo(20), true},
        {"not a ledger", [](const auto& f) { writeBytes(f, "\"1\",\"0\",\"1000\"\r\n"); }, save, {}, true},
        {"binary", [](const auto& f) { writeBytes(f, std::string("\0\xff\xfe\n\n", 5)); }, save, {}, true},
        {"huge",
         [](const auto& f) {
             writeBytes(f, "pantrino ledger 1\n");
             // Grows the file with zeros to one byte past the limit, behind a valid first line,
             // without the test having to build that much text.
             std::filesystem::resize_file(f, maxLedgerBytes + 1);
         },
         save,
         {},
         true},
        {"a pipe, which nothing writes",
         [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         save,
         {},
         true},
        {"a folder", [](const auto& f) { std::filesystem::create_directory(f); }, save, {}, true},
    };
    for (const auto& c : cases) {
        // A fresh folder for each case, since some leave a pipe or a folder under the ledger's
        // name.
        TempFolder folder;
        const auto file = folder.path() / "ｋｕｒ.ledger";
        c.make(file);
        // With the pipe, a plain blocking open for reading would wait for a writer that never
        // comes, and the test would hang here.
        const LedgerReading read = readLedger(file, c.save);
        EXPECT_EQ(runningCounts(read.ledger), c.days) << c.what;
        EXPECT_EQ(!read.told.empty(), c.told) << c.what << ": " << read.told;
        EXPECT_EQ(read.told.find('\n'), std::string::npos) << c.what;
    }
}

TEST(LedgerFile, AnUnreadableFileIsToldAndEmpty) {
    if (::geteuid() == 0) GTEST_SKIP() << "root reads every file";
    TempFolder folder;
    const Ledger ledger = played(3);
    const auto file = folder.path() / "ｋｕｒ.ledger";
    ReplacedFile replaced(file);
    ASSERT_TRUE(writeLedger(replaced, ledger, saveAfter(ledger)));
    ::chmod(file.c_str(), 0);
    const LedgerReading read = readLedger(file, saveAfter(ledger));
    EXPECT_TRUE(read.ledger.days.empty());
    // Unlike a missing file, which is read as empty without a word, one that exists but cannot be
    // opened is told.
    EXPECT_NE(read.told, "");
}

} // namespace
} // namespace pantrino
