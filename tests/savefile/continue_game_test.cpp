/*
 * Puts real files, or odder things, at the save's path in a temporary folder, calls continueGame
 * and compares the returned bool, the texts in ShopState and the calls ScriptedWorld recorded. A
 * refused save must leave the state's texts as they were and end in a message; an accepted one
 * fills the eight saved fields and opens the shop. Texts are compared as strings, so a number must
 * come back spelled as the file had it, blanks around it aside.
 */
#include <algorithm>
#include <array>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <csignal>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "savefile/continue_game.h"
#include "shop/title_orders.h"
#include "temp_folder.h"
#include "tests/support/scripted_world.h"

namespace pantrino {
namespace {

using testing::ScriptedWorld;
using testing::TempFolder;
using Texts = std::array<std::string, 8>; // tks, itks, sys, sd, bd, td, kane, nink

// Expected when something stands at the save's path but cannot be used; noSave is expected when
// the path leads to nothing.
const std::string broken = "保存データが壊れています";
const std::string noSave = "保存データがありません";

// Indexed by the field's enum value, not by its place in fieldTable, so two snapshots compare
// field by field whatever the table's order.
std::array<std::string, fieldCount> allTexts(const ShopState& s) {
    std::array<std::string, fieldCount> texts;
    for (const auto& info : fieldTable)
        texts[static_cast<std::size_t>(info.field)] = s.text(info.field);
    return texts;
}

// The order of the line.
constexpr std::array<Field, 8> saved{Field::day,         Field::heirloom,   Field::stock,
                                     Field::cleanliness, Field::spiritFree, Field::signboardPaint,
                                     Field::funds,       Field::popularity};

// Reads the state in the order of the line, so texts[i] is the file's item i: funds, at index 6 of
// saved, is compared with the seventh item.
Texts savedTexts(const ShopState& s) {
    Texts texts;
    for (std::size_t i = 0; i < saved.size(); ++i)
        texts[i] = s.text(saved[i]);
    return texts;
}

// Ends in CR LF; the row with an overlong first line cuts off exactly these two characters to keep
// the line open.
const std::string savedLine = "\"1\",\"0\",\"1000\",\"12\",\"45\",\"43\",\"2000\",\"0\"\r\n";
const Texts savedLineTexts{"1", "0", "1000", "12", "45", "43", "2000", "0"};
// Serves two opposite rows: after the first line's end it must change nothing, on the first line
// itself it must get the save refused.
const std::string longTail(70000, 'x');

TEST(ContinueGame, ReadsValidLinesAndRefusesBrokenOnesWholly) {
    struct Case {
        const char* what;
        std::string content;
        std::optional<Texts> texts; // nothing: the file is broken
    };
    // Accepted rows come first, then refused ones. Some pairs mark a border: after the eighth
    // item's comma anything may follow, even an unclosed quote, but "0" "9" without that comma is
    // refused. CRs before the LF are dropped, while a CR between items or inside quotes breaks the
    // file.
    const Case cases[] = {
        {"as the game saves it", savedLine, savedLineTexts},
        {"negatives and fractions", "\"40\",\"1\",\"-20\",\"-49.5\",\"0\",\"100\",\"-950\",\"12.5\"\r\n",
         Texts{"40", "1", "-20", "-49.5", "0", "100", "-950", "12.5"}},
        {"large values",
         "\"123456789012345\",\"2\",\"1e+20\",\"4e-300\",\"0\",\"0\",\"-1.7976931348623157e+308\","
         "\"1.7976931348623157e+308\"\r\n",
         Texts{"123456789012345", "2", "1e+20", "4e-300", "0", "0", "-1.7976931348623157e+308",
               "1.7976931348623157e+308"}},
        {"LF only", "\"1\",\"0\",\"1000\",\"12\",\"45\",\"43\",\"2000\",\"0\"\n", savedLineTexts},
        {"no line end", "\"1\",\"0\",\"1000\",\"12\",\"45\",\"43\",\"2000\",\"0\"", savedLineTexts},
        {"CR doubled by a text-mode copy", "\"1\",\"0\",\"1000\",\"12\",\"45\",\"43\",\"2000\",\"0\"\r\r\n",
         savedLineTexts},
        {"trailing blank line", savedLine + "\r\n", savedLineTexts},
        {"what follows the first line is not read", savedLine + "junk\r\n" + longTail, savedLineTexts},
        {"blanks around items and inside quotes",
         " \"1\" ,\t\"0\",\"1000\" , \" 12 \",\"45\",\"43\",\"2000\",\"0\"  \r\n", savedLineTexts},
        {"items beyond the eighth",
         "\"1\",\"0\",\"1000\",\"12\",\"45\",\"43\",\"2000\",\"0\",\"9\",abc,\"\r\n", savedLineTexts},
        {"items without quotes", "1,0,1000,12,45,43,2000,0\r\n", savedLineTexts},
        {"byte order mark of an editor", "\xEF\xBB\xBF" + savedLine, savedLineTexts},

        {"empty file", "", std::nullopt},
        {"blank line only", "\r\n", std::nullopt},
        {"blank line before the save", "\r\n" + savedLine, std::nullopt},
        {"seven items", "\"1\",\"0\",\"1000\",\"12\",\"45\",\"43\",\"2000\"\r\n", std::nullopt},
        {"seven items and a trailing comma", "\"1\",\"0\",\"1000\",\"12\",\"45\",\"43\",\"2000\",\r\n",
         std::nullopt},
        {"the line broken in two", "\"1\",\"0\",\"1000\",\"12\"\r\n\"45\",\"43\",\"2000\",\"0\"\r\n",
         std::nullopt},
        {"a word", "\"1\",\"0\",\"1000\",\"12\",\"45\",\"43\",\"たくさん\",\"0\"\r\n", std::nullopt},
        {"an empty item", "\"1\",\"0\",\"1000\",\"\",\"45\",\"43\",\"2000\",\"0\"\r\n", std::nullopt},
        {"a missing item", "\"1\",\"0\",\"1000\",,\"45\",\"43\",\"2000\",\"0\"\r\n", std::nullopt},
        {"a number with text after it", "\"1\",\"0\",\"1000\",\"12\",\"45\",\"43\",\"2000G\",\"0\"\r\n",
         std::nullopt},
        {"digit grouping", "\"1\",\"0\",\"1000\",\"12\",\"45\",\"43\",\"2,000\",\"0\"\r\n", std::nullopt},
        {"full-width digits", "\"1\",\"0\",\"1000\",\"12\",\"45\",\"43\",\"２０００\",\"0\"\r\n",
         std::nullopt},
        {"infinite", "\"1\",\"0\",\"1000\",\"12\",\"45\",\"43\",\"inf\",\"0\"\r\n", std::nullopt},
        {"not a number", "\"1\",\"0\",\"1000\",\"12\",\"45\",\"43\",\"nan\",\"0\"\r\n", std::nullopt},
        {"beyond the largest number", "\"1\",\"0\",\"1000\",\"12\",\"45\",\"43\",\"1e999\",\"0\"\r\n",
         std::nullopt},
        {"hexadecimal", "\"1\",\"0\",\"1000\",\"12\",\"45\",\"43\",\"0x7D0\",\"0\"\r\n", std::nullopt},
        {"an unclosed quote", "\"1\",\"0\",\"1000\",\"12\",\"45\",\"43\",\"2000\",\"0\r\n", std::nullopt},
        {"text after a closing quote", "\"1\",\"0\",\"1000\",\"12\"x,\"45\",\"43\",\"2000\",\"0\"\r\n",
         std::nullopt},
        {"the eighth item runs on", "\"1\",\"0\",\"1000\",\"12\",\"45\",\"43\",\"2000\",\"0\" \"9\"\r\n",
         std::nullopt},
        {"no comma between items", "\"1\" \"0\",\"1000\",\"12\",\"45\",\"43\",\"2000\",\"0\",\"0\"\r\n",
         std::nullopt},
        {"a CR inside quotes", "\"1\",\"0\",\"\r1000\",\"12\",\"45\",\"43\",\"2000\",\"0\"\r\n",
         std::nullopt},
        {"a CR between items", "\"1\",\"0\"\r,\"1000\",\"12\",\"45\",\"43\",\"2000\",\"0\"\r\n",
         std::nullopt},
        {"semicolons", "\"1\";\"0\";\"1000\";\"12\";\"45\";\"43\";\"2000\";\"0\"\r\n", std::nullopt},
        {"a first line longer than any save", savedLine.substr(0, savedLine.size() - 2) + "," + longTail,
         std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Folder, state and world are new for each row, so no row can pass on texts or calls an
        // earlier one left.
        TempFolder folder;
        const auto file = folder.path() / "save.dat";
        testing::writeBytes(file, c.content);
        ShopState state;
        ScriptedWorld world;
        const auto before = allTexts(state);
        const bool continued = continueGame(state, world, file);
        EXPECT_EQ(continued, c.texts.has_value());
        if (c.texts) {
            EXPECT_EQ(savedTexts(state), *c.texts);
            EXPECT_TRUE(world.messages().empty());
        } else {
            // Catches a save applied item by item: in the row with 2000G six good items precede
            // the bad seventh, and none of them may have reached the state.
            EXPECT_EQ(allTexts(state), before);
            EXPECT_EQ(world.seen,
                      (std::vector<std::string>{"show frmMain", "hide frmMain", "message: " + broken}));
        }
    }
}

// Separates the two messages by what opening the path meets. A missing name, a dangling link or a
// file in a folder's place counts as no save; a thing that is there but is no readable file counts
// as a broken one.
TEST(ContinueGame, WithoutAReadableSaveTheTitleStays) {
    namespace fs = std::filesystem;
    struct Case {
        const char* what;
        // Makes what stands at the save's place in a fresh folder, and names that place.
        fs::path (*place)(const fs::path& folder);
        const std::string& message;
    };
    const Case cases[] = {
        {"no file", [](const fs::path& folder) { return folder / "save.dat"; }, noSave},
        {"a link to nothing",
         [](const fs::path& folder) {
             // The target is relative to the link's own folder, where no gone.dat exists: the link
             // is there, but following it finds nothing.
             fs::create_symlink("gone.dat", folder / "save.dat");
             return folder / "save.dat";
         },
         noSave},
        {"a file where the save's folder would be",
         [](const fs::path& folder) {
             // The lookup fails because data is not a folder, a different system error from a
             // missing name, yet the player is told the same.
             testing::writeBytes(folder / "data", savedLine);
             return folder / "data" / "save.dat";
         },
         noSave},
        {"a folder by the save's name",
         [](const fs::path& folder) {
             // POSIX lets a folder be opened for reading and fails only the read, so a successful
             // open does not prove there is a save.
             fs::create_directory(folder / "save.dat");
             return folder / "save.dat";
         },
         broken},
        // Opened to wait for a writer, the window would hang for good.
        {"a pipe nobody writes to",
         [](const fs::path& folder) {
             // Throwing ends the test here; going on without the pipe would report a wrong message
             // instead of the failed setup.
             if (::mkfifo((folder / "save.dat").c_str(), 0600) != 0) throw std::runtime_error("no pipe");
             return folder / "save.dat";
         },
         broken},
        {"a device",
         [](const fs::path& folder) {
             // Reading /dev/zero never reaches an end or a line feed, so a reader that waits for
             // either would not return.
             fs::create_symlink("/dev/zero", folder / "save.dat");
             return folder / "save.dat";
         },
         broken},
        {"a loop of links",
         [](const fs::path& folder) {
             // The link names itself, so opening it fails with too many links rather than with a
             // missing file.
             fs::create_symlink("save.dat", folder / "save.dat");
             return folder / "save.dat";
         },
         broken},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path file = c.place(folder.path());
        ShopState state;
        ScriptedWorld world;
        const auto before = allTexts(state);
        EXPECT_FALSE(continueGame(state, world, file));
        EXPECT_EQ(allTexts(state), before);
        EXPECT_EQ(world.seen,
                  (std::vector<std::string>{"show frmMain", "hide frmMain", "message: " + c.message}));
    }
}

// Another program holding a lease on the save, as a file server may, makes an open that may wait wait until
// the system takes the lease away, 45 seconds by default; the one open of the save never waits.
TEST(ContinueGame, ASaveAnotherProgramHoldsIsToldAtOnce) {
    TempFolder folder;
    const auto file = folder.path() / "save.dat";
    testing::writeBytes(file, savedLine);
    // Made before the fork so that both processes share it: the child's one byte tells the parent
    // that the lease was tried, and continueGame runs only after that.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t holder = ::fork();
    if (holder == 0) {
        // Told that the lease is wanted, it keeps it.
        ::signal(SIGIO, SIG_IGN);
        // A write lease can sit on a read-only descriptor, but is granted only while nobody else
        // has the file open.
        const int fd = ::open(file.c_str(), O_RDONLY);
        const char leased = fd >= 0 && ::fcntl(fd, F_SETLEASE, F_WRLCK) == 0 ? 'y' : 'n';
        // The child leaves by _exit, which skips the exit handlers and buffers copied from the
        // test process. Otherwise it pauses for good, keeping the descriptor and its lease until
        // it is killed.
        if (::write(ready[1], &leased, 1) != 1) ::_exit(1);
        for (;;)
            ::pause();
    }
    ::close(ready[1]);
    char leased = 'n';
    // The parent has closed its own writing end, so if the child dies without a word this read
    // returns 0 instead of waiting for ever.
    const bool heard = ::read(ready[0], &leased, 1) == 1;
    ::close(ready[0]);
    ShopState state;
    ScriptedWorld world;
    const bool continued = heard && leased == 'y' && continueGame(state, world, file);
    ::kill(holder, SIGKILL);
    ::waitpid(holder, nullptr, 0);
    // Skipping returns from the test, so it has to come after the child is killed and reaped; the
    // same goes for the checks below.
    if (!heard || leased != 'y') GTEST_SKIP() << "no lease on a file here";
    EXPECT_FALSE(continued);
    EXPECT_EQ(world.seen, (std::vector<std::string>{"show frmMain", "hide frmMain", "message: " + broken}));
}

TEST(ContinueGame, OpensTheShopWithTheSwordHiddenOnlyWhenSold) {
    struct Case {
        const char* itks;
        bool swordHidden;
    };
    // The heirloom is judged as a number: "1.0" hides the sword as "1" does, while "2" leaves it
    // in place.
    const Case cases[] = {{"0", false}, {"1", true}, {"2", false}, {"1.0", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.itks);
        TempFolder folder;
        const auto file = folder.path() / "save.dat";
        testing::writeBytes(file, "\"9\",\"" + std::string(c.itks) +
                                      "\",\"70\",\"80\",\"90\",\"95\",\"51000\",\"40\"\r\n");
        ShopState state;
        ScriptedWorld world;
        ASSERT_TRUE(continueGame(state, world, file));
        // Only these: the brackets, kahok and toks are left as they are until the day's end.
        std::vector<std::string> expected{"show frmMain", "hide frmMain", "show F1", "hide f0"};
        // Hiding the sword comes last, after F1 is shown and f0 hidden; the lists are compared in
        // order.
        if (c.swordHidden) expected.push_back("hide kahou");
        EXPECT_EQ(world.seen, expected);
        // The fields the save does not hold keep their first texts: rks and nisy stay at "0".
        const ShopState fresh;
        for (const auto& info : fieldTable) {
            if (std::find(saved.begin(), saved.end(), info.field) == saved.end()) {
                EXPECT_EQ(state.text(info.field), fresh.text(info.field)) << info.name;
            }
        }
        // Spelled out as well, because the comparison with a fresh state would still pass if the
        // first texts themselves changed.
        EXPECT_EQ(state.text(Field::goodsSold), "0");
        EXPECT_EQ(state.text(Field::flavourInDemand), "0");
    }
}

// The save's -50 must replace the 100 set by the easy difficulty, not be added to it, which would
// give 50.
TEST(ContinueGame, SavedPopularityReplacesTheChosenDifficulty) {
    TempFolder folder;
    const auto file = folder.path() / "save.dat";
    testing::writeBytes(file, "\"3\",\"0\",\"800\",\"20\",\"30\",\"40\",\"1500\",\"-50\"\r\n");
    ShopState state;
    ScriptedWorld world;
    chooseDifficulty(state, world, Difficulty::easy);
    // Without this the last check could pass even if choosing a difficulty had set nothing to
    // replace.
    ASSERT_EQ(state.text(Field::popularity), "100");
    ASSERT_TRUE(continueGame(state, world, file));
    EXPECT_EQ(state.text(Field::popularity), "-50");
}

} // namespace
} // namespace pantrino
