#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "savefile/continue_game.h"
#include "savefile/save_file_path.h"
#include "savefile/save_game.h"
#include "temp_folder.h"
#include "tests/support/scripted_world.h"
#include "toolkit/files/replace_file.h"

namespace pantrino {
namespace {

namespace fs = std::filesystem;
using testing::ScriptedWorld;
using testing::TempFolder;

// The tests compare the whole of world.seen with this single entry, which proves both that the
// question was put once and that nothing was reported afterwards.
const std::string ask = "ask: 保存しますか(保存ファイル名ｋｕｒ)|保存";
// Differs from what the tests below save, beginning with day 9 against their 1, so the bytes show
// at once whether the old save survived.
const std::string oldSave = "\"9\",\"2\",\"5\",\"100\",\"100\",\"100\",\"60000\",\"300\"\r\n";

// Only puts the path together; neither the pantrino folder nor the file is made. Tests that need
// the folder beforehand create parent_path() themselves.
fs::path saveIn(const fs::path& folder) {
    return folder / "pantrino" / u8"ｋｕｒ.dat";
}

// A save as the first of a run.
void saveWithYes(const ShopState& state, const fs::path& file, ScriptedWorld& world) {
    world.yesNo.push_back(true);
    ReplacedFile slot(file);
    saveGame(state, world, slot);
}

// The pantrino folder does not exist at the start, so the save has to create it as well as the
// file.
TEST(SaveGame, WritesTheEightFieldsAsOneQuotedLineIntoANewFolder) {
    struct Case {
        const char* what;
        std::vector<std::pair<Field, const char*>> fields;
        std::string bytes;
    };
    // The first case sets four fields; 1, 0, 1000 and 2000 come from ShopState's starting texts.
    // The second also sets goodsSold to 700 and flavourInDemand to 3, which must not turn up in
    // the line because they are not among the eight.
    const Case cases[] = {
        {"a new game before its first day's end",
         {{Field::cleanliness, "12"},
          {Field::spiritFree, "45"},
          {Field::signboardPaint, "43"},
          {Field::popularity, "-50"}},
         "\"1\",\"0\",\"1000\",\"12\",\"45\",\"43\",\"2000\",\"-50\"\r\n"},
        {"negative, fractional and large texts as they are",
         {{Field::day, "40"},
          {Field::heirloom, "1"},
          {Field::stock, "-20"},
          {Field::cleanliness, "-49.5"},
          {Field::spiritFree, "0"},
          {Field::signboardPaint, "100"},
          {Field::funds, "-950"},
          {Field::popularity, "1e+20"},
          {Field::goodsSold, "700"},
          {Field::flavourInDemand, "3"}},
         "\"40\",\"1\",\"-20\",\"-49.5\",\"0\",\"100\",\"-950\",\"1e+20\"\r\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        ShopState state;
        for (auto [field, text] : c.fields)
            state.setText(field, text);
        ScriptedWorld world;
        saveWithYes(state, saveIn(folder.path()), world);
        EXPECT_EQ(testing::readBytes(saveIn(folder.path())), c.bytes);
        EXPECT_EQ(world.seen, std::vector<std::string>{ask}); // no message on success
    }
}

TEST(SaveGame, AnswerNoWritesNothing) {
    for (bool oldSaveThere : {false, true}) {
        SCOPED_TRACE(oldSaveThere);
        TempFolder folder;
        if (oldSaveThere) {
            fs::create_directory(saveIn(folder.path()).parent_path());
            testing::writeBytes(saveIn(folder.path()), oldSave);
        }
        const auto before = testing::namesIn(folder.path());
        ShopState state;
        ScriptedWorld world;
        world.yesNo.push_back(false);
        ReplacedFile slot(saveIn(folder.path()));
        saveGame(state, world, slot);
        EXPECT_EQ(testing::namesIn(folder.path()), before);
        if (oldSaveThere) {
            EXPECT_EQ(testing::readBytes(saveIn(folder.path())), oldSave);
        }
        EXPECT_EQ(world.seen, std::vector<std::string>{ask});
    }
}

// The second save must replace the first and not be added to it: only the line with 2500 remains,
// and no temporary file stays next to it.
TEST(SaveGame, SavingTwiceLeavesOneLine) {
    TempFolder folder;
    ShopState state;
    ScriptedWorld world;
    saveWithYes(state, saveIn(folder.path()), world);
    state.setText(Field::funds, "2500");
    saveWithYes(state, saveIn(folder.path()), world);
    EXPECT_EQ(testing::readBytes(saveIn(folder.path())),
              "\"1\",\"0\",\"1000\",\"0\",\"0\",\"0\",\"2500\",\"0\"\r\n");
    EXPECT_EQ(testing::namesIn(saveIn(folder.path()).parent_path()), std::set<std::string>{"ｋｕｒ.dat"});
}

// Writes and reads back texts that are easily altered on the way: a fraction, negatives, the
// lowest double and a tiny exponent. They must return character for character, not merely as equal
// numbers.
TEST(SaveGame, ASavedShopContinuesAsItWas) {
    TempFolder folder;
    ShopState saved;
    testing::setFields(saved, {{Field::day, "17"},
                               {Field::heirloom, "2"},
                               {Field::stock, "-3.25"},
                               {Field::cleanliness, "100"},
                               {Field::spiritFree, "-50"},
                               {Field::signboardPaint, "7"},
                               {Field::funds, "-1.7976931348623157e+308"},
                               {Field::popularity, "4e-300"}});
    ScriptedWorld world;
    saveWithYes(saved, saveIn(folder.path()), world);
    ShopState continued;
    ASSERT_TRUE(continueGame(continued, world, saveIn(folder.path())));
    // Covers the unsaved fields too; they agree because neither state ever changed them.
    for (const auto& info : fieldTable)
        EXPECT_EQ(continued.text(info.field), saved.text(info.field)) << info.name;
}

TEST(SaveGame, SavesAndContinuesInADataFolderWhosePathIsNotUtf8) {
    TempFolder folder;
    // "café" as a Latin-1 system names it: the byte 0xE9 alone is not UTF-8.
    const std::string latin1 = (folder.path() / "caf\xE9").string();
    // The home folder given here does not exist, so a fallback to it could not pass unnoticed as a
    // successful save in the right place.
    const fs::path file = saveFilePathFor(latin1.c_str(), "/nonexistent");
    ShopState saved;
    saved.setText(Field::funds, "4321");
    ScriptedWorld world;
    saveWithYes(saved, file, world);
    EXPECT_EQ(world.seen, std::vector<std::string>{ask});
    // The very bytes of the environment name the folder: nothing was made under another name.
    EXPECT_EQ(testing::namesIn(folder.path()), std::set<std::string>{"caf\xE9"});
    EXPECT_EQ(testing::readBytes(file), "\"1\",\"0\",\"1000\",\"0\",\"0\",\"0\",\"4321\",\"0\"\r\n");
    ShopState continued;
    ASSERT_TRUE(continueGame(continued, world, file));
    EXPECT_EQ(continued.text(Field::funds), "4321");
}

// Sets a file's last change an hour and a minute back: as old as a save that died, never one under way.
void makeOld(const fs::path& file) {
    fs::last_write_time(file, fs::file_time_type::clock::now() - std::chrono::minutes(61));
}

// Files a save that was killed half-way leaves beside the save, and the names a player gives backups.
TEST(SaveGame, RemovesLeftoversOfInterruptedSavesAndNothingElse) {
    // Says what is put on disk under a name: an aged file, a file with its current time, an aged
    // folder, or an aged file that belongs to another user.
    enum class Kind { oldFile, freshFile, folder, othersOldFile };
    struct Name {
        std::string name;
        Kind kind;
        bool removed;
    };
    const std::string save = "ｋｕｒ.dat";
    // A leftover is this prefix followed by exactly six letters or digits. Ab12Cd fits; Ab12C is
    // one short, Ab12Cde one too long and Ab-2Cd has a hyphen, so those three stay even though
    // they are old.
    const std::string mine = "." + save + ".pantrino-save-";
    const Name names[] = {
        {mine + "Ab12Cd", Kind::oldFile, true},
        {mine + "000000", Kind::oldFile, true},
        // A save under way in another copy of the game.
        {mine + "Fresh0", Kind::freshFile, false},
        {mine + "Ab12C", Kind::oldFile, false},
        {mine + "Ab12Cde", Kind::oldFile, false},
        {mine + "Ab-2Cd", Kind::oldFile, false},
        {mine + "Qq77Qq", Kind::folder, false},
        {".other.dat.pantrino-save-Ab12Cd", Kind::oldFile, false},
        {save + ".pantrino-save-Ab12Cd", Kind::oldFile, false},
        // The player's own backups, and what earlier versions named their temporary files.
        {save + ".backup", Kind::oldFile, false},
        {save + ".202401", Kind::oldFile, false},
        {save + ".rootbk", Kind::oldFile, false},
        {save + ".Ab12Cd", Kind::oldFile, false},
        {save + ".bak", Kind::oldFile, false},
        // Another user's, in a folder both may write.
        {mine + "Other0", Kind::othersOldFile, false},
    };
    TempFolder folder;
    const fs::path file = saveIn(folder.path());
    fs::create_directory(file.parent_path());
    std::set<std::string> expected{save};
    // Creates each entry and builds the expected listing from the same table, so a new row needs
    // no further change.
    for (const auto& n : names) {
        const fs::path path = file.parent_path() / n.name;
        if (n.kind == Kind::folder) {
            fs::create_directory(path);
        } else {
            testing::writeBytes(path, "half a save");
        }
        if (n.kind == Kind::othersOldFile) {
            // Only root can give a file away.
            if (geteuid() != 0) {
                // Without root the case cannot be set up. The file is removed and the entry
                // skipped before it reaches expected, so the final comparison still holds.
                fs::remove(path);
                continue;
            }
            ASSERT_EQ(lchown(path.c_str(), 65534, 65534), 0);
        }
        // Folders and the other user's file are aged as well; otherwise their recent time alone
        // could explain why they were kept.
        if (n.kind != Kind::freshFile) makeOld(path);
        if (!n.removed) expected.insert(n.name);
    }
    // A save under way holds its file locked, however old the file's time says it is.
    const fs::path underWay = file.parent_path() / (mine + "Live00");
    // The descriptor stays open until the save has finished, because closing it would give up the
    // lock.
    const int held = ::open(underWay.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
    ASSERT_GE(held, 0);
    // An flock lock belongs to the open file description. When the save opens the same file again
    // it gets another one, so the lock holds it off even though both are in this process.
    ASSERT_EQ(flock(held, LOCK_EX), 0);
    // With its time set back, this name fits a leftover in every other respect and only the lock
    // can keep it.
    makeOld(underWay);
    expected.insert(mine + "Live00");

    ShopState state;
    ScriptedWorld world;
    saveWithYes(state, file, world);
    ::close(held);
    EXPECT_EQ(world.seen, std::vector<std::string>{ask});
    // One comparison checks both directions: a leftover still there and a wrongly removed file
    // would each make the sets differ.
    EXPECT_EQ(testing::namesIn(file.parent_path()), expected);
}

// The folder is read for leftovers once a run, at its first save: a folder of many thousand names would
// cost every later save the reading of them all.
TEST(SaveGame, LooksForLeftoversAtTheFirstSaveOfARunOnly) {
    TempFolder folder;
    const fs::path file = saveIn(folder.path());
    fs::create_directory(file.parent_path());
    const std::string mine = ".ｋｕｒ.dat.pantrino-save-";
    const auto leaveOld = [&](const std::string& suffix) {
        testing::writeBytes(file.parent_path() / (mine + suffix), "half a save");
        makeOld(file.parent_path() / (mine + suffix));
    };
    leaveOld("Before");
    ShopState state;
    ScriptedWorld world;
    ReplacedFile run(file);
    for (int save = 0; save < 2; ++save) {
        world.yesNo.push_back(true);
        ASSERT_TRUE(saveGame(state, world, run));
        // Left by another copy of the game, killed while this one plays.
        if (save == 0) leaveOld("During");
    }
    EXPECT_EQ(testing::namesIn(file.parent_path()), (std::set<std::string>{"ｋｕｒ.dat", mine + "During"}));
    saveWithYes(state, file, world); // the next run's first
    EXPECT_EQ(testing::namesIn(file.parent_path()), std::set<std::string>{"ｋｕｒ.dat"});
}

// The save a link names is replaced in the link's target's folder, where the player's own files stay.
TEST(SaveGame, KeepsTheFilesBesideALinksTarget) {
    TempFolder folder;
    const fs::path file = saveIn(folder.path());
    fs::create_directory(file.parent_path());
    const fs::path docs = folder.path() / "docs";
    fs::create_directory(docs);
    testing::writeBytes(docs / "notes.txt", oldSave);
    // The names look like backups or temporary files of notes.txt, and they are aged below, so
    // neither a six-character ending nor age may be enough to remove them.
    const std::set<std::string> others{"notes.txt.backup", "notes.txt.old001", "notes.txt.Ab12Cd"};
    for (const auto& name : others) {
        testing::writeBytes(docs / name, "the player's");
        makeOld(docs / name);
    }
    // The save's own name is only a link, so the new line has to arrive in docs/notes.txt.
    fs::create_symlink(docs / "notes.txt", file);

    ShopState state;
    state.setText(Field::funds, "777");
    ScriptedWorld world;
    saveWithYes(state, file, world);
    EXPECT_EQ(world.seen, std::vector<std::string>{ask});
    EXPECT_EQ(testing::readBytes(docs / "notes.txt"),
              "\"1\",\"0\",\"1000\",\"0\",\"0\",\"0\",\"777\",\"0\"\r\n");
    std::set<std::string> expected = others;
    expected.insert("notes.txt");
    EXPECT_EQ(testing::namesIn(docs), expected);
    for (const auto& name : others)
        EXPECT_EQ(testing::readBytes(docs / name), "the player's") << name;
}

// Two copies of the game saving at the same moment: neither takes the other's temporary file.
TEST(SaveGame, TwoCopiesSavingAtOnceBothSucceed) {
    constexpr int saves = 1000;
    TempFolder folder;
    const fs::path file = saveIn(folder.path());
    fs::create_directory(file.parent_path());
    const std::string lines[] = {"\"1\"\r\n", "\"2\"\r\n"};
    int refused[2] = {0, 0};
    {
        std::vector<std::jthread> copies;
        for (int copy = 0; copy < 2; ++copy)
            copies.emplace_back([&, copy] {
                ReplacedFile mine(file);
                for (int i = 0; i < saves; ++i)
                    if (!mine.replace(lines[copy])) ++refused[copy];
            });
    }
    EXPECT_EQ(refused[0], 0);
    EXPECT_EQ(refused[1], 0);
    const std::string last = testing::readBytes(file);
    EXPECT_TRUE(last == lines[0] || last == lines[1]) << last;
    EXPECT_EQ(testing::namesIn(file.parent_path()), std::set<std::string>{"ｋｕｒ.dat"});
}

// Makes the save's folder and file the user nobody's and checks files as nobody would, for this thread:
// as root every permission check passes.
class AsNobody {
  public:
    // Build it after the save and its links have been placed, since it hands over only what exists
    // by then. For an ordinary user it does nothing: permission checks already apply to that user.
    explicit AsNobody(const fs::path& file) {
        if (geteuid() != 0) return;
        // Still in group root: the group too must pass.
        fs::permissions(file.parent_path().parent_path(), fs::perms::group_exec | fs::perms::others_exec,
                        fs::perm_options::add);
        // Ownership goes first and setfsuid last, because after the switch the thread no longer
        // has root's right to give files away.
        giveToNobody(file.parent_path());
        for (const auto& entry : fs::recursive_directory_iterator(file.parent_path()))
            giveToNobody(entry.path());
        setfsuid(nobody);
    }
    // setfsuid leaves the effective user alone, so geteuid still says 0 here and shows whether
    // there is something to switch back.
    ~AsNobody() {
        if (geteuid() == 0) setfsuid(0);
    }
    AsNobody(const AsNobody&) = delete;
    AsNobody& operator=(const AsNobody&) = delete;

  private:
    static constexpr uid_t nobody = 65534;
    static void giveToNobody(const fs::path& p) {
        // lchown changes a link itself and not its target. Throwing here leaves nothing to switch
        // back, as the constructor has not yet called setfsuid.
        if (lchown(p.c_str(), nobody, nobody) != 0) throw std::runtime_error("cannot give to nobody");
    }
};

// Saving must not change what kind of thing the save is: its mode stays and a link stays a link,
// while the bytes change in the file the link leads to.
TEST(SaveGame, ReplacesTheSaveThatIsThereAsItIs) {
    struct Case {
        const char* what;
        // Makes the save at file and says which file holds it.
        std::function<fs::path(const fs::path& file)> place;
        // The mode expected afterwards; none means there was no file before whose mode could be
        // kept, so it is not checked.
        fs::perms mode;
    };
    const Case cases[] = {
        {"a read-only save, the player's own",
         [](const fs::path& file) {
             testing::writeBytes(file, oldSave);
             // Even the owner may not write to this file, so opening it for writing would be
             // refused. The save has to succeed all the same and leave the mode at 0440.
             fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);
             return file;
         },
         fs::perms::owner_read | fs::perms::group_read},
        {"a symbolic link to a save elsewhere in the folder",
         [](const fs::path& file) {
             const fs::path target = file.parent_path() / "elsewhere" / "mine.dat";
             fs::create_directory(target.parent_path());
             testing::writeBytes(target, oldSave);
             fs::permissions(target, fs::perms::owner_read | fs::perms::owner_write);
             // A relative link is resolved from the folder it lies in, not from the current
             // directory, so this leads to elsewhere/mine.dat beside the save.
             fs::create_symlink("elsewhere/mine.dat", file);
             return target;
         },
         fs::perms::owner_read | fs::perms::owner_write},
        {"a symbolic link to a link to a save yet to be made",
         [](const fs::path& file) {
             const fs::path target = file.parent_path() / "new.dat";
             // The chain has an absolute step and then a relative one, and its end does not exist
             // yet. The save has to follow both links and create new.dat, leaving the links in
             // place.
             fs::create_symlink(file.parent_path() / "middle", file);
             fs::create_symlink("new.dat", file.parent_path() / "middle");
             return target;
         },
         fs::perms::none},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path file = saveIn(folder.path());
        fs::create_directory(file.parent_path());
        const fs::path holder = c.place(file);
        // Noted before saving, because replacing the link by a plain file would otherwise go
        // unseen: reading through either gives the same bytes.
        const bool isLink = fs::is_symlink(file);
        ShopState state;
        state.setText(Field::funds, "777");
        ScriptedWorld world;
        {
            // Lives only for the save, so the checks below run with the test's own rights again.
            AsNobody nobody(file);
            saveWithYes(state, file, world);
        }
        EXPECT_EQ(world.seen, std::vector<std::string>{ask});
        EXPECT_EQ(testing::readBytes(holder), "\"1\",\"0\",\"1000\",\"0\",\"0\",\"0\",\"777\",\"0\"\r\n");
        EXPECT_EQ(fs::is_symlink(file), isLink);
        if (c.mode != fs::perms::none) {
            EXPECT_EQ(fs::status(holder).permissions(), c.mode);
        }
    }
}

// Something that makes saves fail while it lives; unable() says why this system cannot make it, if so.
class Fault {
  public:
    // The base class itself is used where the placed files alone make the save fail. Objects are
    // deleted through a pointer to it, so the destructor has to be virtual.
    virtual ~Fault() = default;
    virtual std::string unable() const { return {}; }
};

// The save's folder cannot take a new file, though the old save in it could be written. Root passes
// permission checks, so as root the files are checked as the user nobody would be, for this thread only.
class ReadOnlyFolder final : public Fault {
  public:
    // Takes away write permission from the folder and then tries to create a file in it, so
    // unable_ rests on what the system does and not on what the mode bits say.
    explicit ReadOnlyFolder(const fs::path& file) : folder_(file.parent_path()) {
        fs::permissions(folder_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                     fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
        if (geteuid() == 0) {
            // The user nobody must be able to pass through the parent folder; otherwise the save
            // would fail for that reason and not for the missing write permission.
            fs::permissions(folder_.parent_path(),
                            fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
            // Only the file is given away, not its folder: the old save stays writable for nobody
            // while new names beside it are refused.
            if (chown(file.c_str(), nobody, nobody) != 0) unable_ = "cannot give the save to nobody";
            setfsuid(nobody);
        }
        const fs::path probe = folder_ / "probe";
        // Success here means the permission had no effect. The probe is then removed again and the
        // test is skipped with the reason given.
        const int fd = ::open(probe.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
        if (fd >= 0) {
            ::close(fd);
            std::error_code ignored;
            fs::remove(probe, ignored);
            unable_ = "a folder cannot be made read-only here";
        }
    }
    ~ReadOnlyFolder() override {
        // Root's rights come back first, since nobody does not own the folder and could not change
        // its mode.
        if (geteuid() == 0) setfsuid(0);
        std::error_code ignored;
        // Gives back write permission so that the folder's contents can be removed. Errors are
        // swallowed because a destructor must not throw.
        fs::permissions(folder_, fs::perms::owner_all, fs::perm_options::add, ignored);
    }
    std::string unable() const override { return unable_; }

  private:
    static constexpr uid_t nobody = 65534;
    fs::path folder_;
    std::string unable_;
};

// A full disk: files cannot grow beyond a few bytes. Unlike a full disk it holds for root too.
class FullDisk final : public Fault {
  public:
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error the save can report.
    FullDisk() : oldHandler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit small = old_;
        // Sixteen bytes are fewer than the 41 of the line saved in the failure test, so it cannot
        // be written in full. Only the soft limit is lowered, which lets any user raise it again
        // afterwards.
        small.rlim_cur = 16;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FullDisk() override {
        // The limit is lifted before the old handler returns; the other way round a write in
        // between could still end the process.
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }

  private:
    void (*oldHandler_)(int);
    rlimit old_{};
};

// place runs first and the fault from make starts afterwards, as the fault itself would stop the
// old save from being written.
struct FaultCase {
    const char* name;
    // Where the save goes in a fresh folder; writes the old save there when there can be one.
    std::function<fs::path(const fs::path& folder)> place;
    std::function<std::unique_ptr<Fault>(const fs::path& file)> make;
};

fs::path withOldSave(const fs::path& folder) {
    fs::create_directory(saveIn(folder).parent_path());
    testing::writeBytes(saveIn(folder), oldSave);
    return saveIn(folder);
}

const FaultCase faultCases[] = {
    {"ReadOnlyFolder", withOldSave,
     [](const fs::path& file) { return std::make_unique<ReadOnlyFolder>(file); }},
    {"FullDisk", withOldSave, [](const fs::path&) { return std::make_unique<FullDisk>(); }},
    {"FolderByTheSavesName",
     [](const fs::path& folder) {
         // The entry inside keeps the folder from being empty, so it can be neither removed by a
         // plain rmdir nor replaced by a file.
         fs::create_directories(saveIn(folder) / "inside");
         return saveIn(folder);
     },
     [](const fs::path&) { return std::make_unique<Fault>(); }},
    {"DataFolderIsAFile",
     [](const fs::path& folder) {
         // A regular file stands where a folder is needed, so pantrino cannot be created below it.
         testing::writeBytes(folder / "data", "not a folder");
         return saveIn(folder / "data");
     },
     [](const fs::path&) { return std::make_unique<Fault>(); }},
};

// GoogleTest finds this by argument type and prints the case's name; without it the parameter
// would appear as raw bytes.
void PrintTo(const FaultCase& c, std::ostream* out) {
    *out << c.name;
}

class SaveFailure : public ::testing::TestWithParam<FaultCase> {};

TEST_P(SaveFailure, IsToldAndKeepsTheOldSaveByteForByte) {
    TempFolder folder;
    const fs::path file = GetParam().place(folder.path());
    // True for the first two cases, where the bytes are compared afterwards. In the other two the
    // path holds a folder or cannot exist.
    const bool oldSaveThere = fs::is_regular_file(file);
    const auto namesBefore = testing::namesIn(file.parent_path());
    ShopState state;
    state.setText(Field::funds, "123456");
    ScriptedWorld world;
    {
        // The fault ends with this block, before the old save is read back and the folder listed.
        // Skipping returns from the test and undoes the fault as well.
        const auto fault = GetParam().make(file);
        if (!fault->unable().empty()) GTEST_SKIP() << fault->unable();
        saveWithYes(state, file, world);
    }
    // The failure is told once, after the question, and does not leave saveGame as an exception.
    EXPECT_EQ(world.seen, (std::vector<std::string>{ask, "message: 保存できませんでした"}));
    if (oldSaveThere) {
        EXPECT_EQ(testing::readBytes(file), oldSave);
    }
    // No half-written file is left beside it.
    EXPECT_EQ(testing::namesIn(file.parent_path()), namesBefore);
}

// The name becomes part of the test's name, so each case needs a different one made of letters and
// digits, without blanks.
INSTANTIATE_TEST_SUITE_P(SaveGame, SaveFailure, ::testing::ValuesIn(faultCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace pantrino
