/*
 * Checks how settings are read from text, kept in memory, written to their file and reported when
 * the file cannot serve. The first two tests work on text alone; the next ones give a Settings a
 * path in a temporary folder and collect what it tells in a Told. Where a test looks at the file
 * or at the full list of told lines, the Settings that writes lives in an inner block, so that it
 * is destroyed before the look. The last two cover a Settings without a file and the choice of the
 * file's path.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "tests/savefile/temp_folder.h"
#include "toolkit/midi/told_once.h"
#include "toolkit/settings.h"
#include "toolkit/settings_file_path.h"
#include "toolkit/settings_text.h"

namespace pantrino {
namespace {

namespace fs = std::filesystem;
using testing::TempFolder;

// The lines told on standard error, each as it came.
struct Told {
    std::vector<std::string> lines;
    // The callback holds this Told's address, so a Told must stay where it was made and outlive
    // the Settings that uses it.
    ToldOnce tell{[this](std::string_view line) { lines.emplace_back(line); }};
};

// Only names the path: neither the "pantrino" folder nor the file is made here, so a test that
// places something there has to make the folder first.
fs::path settingsIn(const TempFolder& folder) {
    return folder.path() / "pantrino" / "pantrino.conf";
}

// What the game of the last version left after M, as the desktop's settings library wrote it.
const std::string lastVersionsFile = "[music]\nmuted=true\n";

TEST(Settings, ReadsTheFileTheLastVersionWroteAndWhatAPlayerMayHaveEdited) {
    struct Case {
        const char* what;
        std::string text;
        SettingValues values;
    };
    // A key is its group, a slash and its name, so easy=40 under [record] becomes "record/easy".
    // Keys under [General] get no group: zoom=150 is just "zoom". A backslash inside a name stands
    // for a further slash, which turns b\c under [a] into "a/b/c".
    const Case cases[] = {
        {"as the last version wrote it", lastVersionsFile, {{"music/muted", "true"}}},
        {"the music left on", "[music]\nmuted=false\n", {{"music/muted", "false"}}},
        {"keys of [General] and several groups",
         "[General]\nzoom=150\n\n[music]\nmuted=true\n\n[record]\neasy=40\nhard=12\n",
         {{"zoom", "150"}, {"music/muted", "true"}, {"record/easy", "40"}, {"record/hard", "12"}}},
        {"CR LF, blanks around, comments and stray lines",
         "; mine\r\n# mine too\r\n[ music ]\r\n  muted = true \r\nno equals here\r\n=nameless\r\n",
         {{"music/muted", "true"}}},
        {"a key given twice counts the last time",
         "[music]\nmuted=true\nmuted=false\n",
         {{"music/muted", "false"}}},
        {"a quoted value with escapes", "[a]\nb=\"x, \\\"y\\\" \\\\ z\"\n", {{"a/b", "x, \"y\" \\ z"}}},
        {"a deeper key", "[a]\nb\\c=1\n", {{"a/b/c", "1"}}},
        {"empty", "", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(readSettingsText(c.text), c.values);
    }
}

TEST(Settings, WritesWhatItReadsBackTheSame) {
    // The values hold what a line-based format could lose: blanks at both ends, quotes, a comma, a
    // backslash, a line break, Japanese text and nothing at all. "zoom" has no group and "a/b/c"
    // is one level deeper than the rest.
    const SettingValues values{{"music/muted", "true"},
                               {"zoom", "125"},
                               {"record/easy", "-3"},
                               {"a/b/c", "deep"},
                               {"words", " a \"quoted\", \\ line\nand a second "},
                               {"japanese", "簡単"},
                               {"empty", ""}};
    EXPECT_EQ(readSettingsText(settingsText(values)), values);
    // Reading back alone would accept any layout; this pins the exact bytes to those of the last
    // version's file.
    EXPECT_EQ(settingsText({{"music/muted", "true"}}), lastVersionsFile);
}

TEST(Settings, KeepsChangesForTheNextRunAndTheKeysItDoesNotKnow) {
    TempFolder folder;
    const fs::path file = settingsIn(folder);
    fs::create_directory(file.parent_path());
    // The [other] group is one the test never sets, so it reaches the next run only if writing
    // keeps what was read.
    testing::writeBytes(file, "[music]\nmuted=false\n\n[other]\nkept=yes\n");
    Told told;
    {
        Settings settings(file, told.tell);
        // The fallback is true and the file says false, so the answer must come from the file.
        EXPECT_FALSE(settings.flag("music/muted", true));
        settings.setFlag("music/muted", true);
        settings.setNumber("zoom/level", 150);
        settings.setText("record/easy", "40");
        // Read back at once, before any write has finished.
        EXPECT_TRUE(settings.flag("music/muted"));
        EXPECT_EQ(settings.number("zoom/level"), 150);
    }
    // A second Settings on the same path stands for the next run; it can know the changes only
    // through the file.
    Settings next(file, told.tell);
    EXPECT_TRUE(next.flag("music/muted"));
    EXPECT_EQ(next.number("zoom/level"), 150);
    // Written with setText and read as a number: values are held as text and converted when they
    // are asked for.
    EXPECT_EQ(next.number("record/easy"), 40);
    EXPECT_EQ(next.text("other/kept"), "yes");
    EXPECT_EQ(next.number("other/kept"), std::nullopt);
    EXPECT_EQ(next.text("missing"), std::nullopt);
    EXPECT_TRUE(told.lines.empty());
    // No temporary or lock file may stay beside the settings.
    EXPECT_EQ(testing::namesIn(file.parent_path()), std::set<std::string>{"pantrino.conf"});
}

TEST(Settings, WithoutAFileNothingIsRememberedAndNothingIsTold) {
    TempFolder folder;
    Told told;
    {
        // Not even the "pantrino" folder exists yet. A missing file is the usual first run, so
        // nothing is told, and the first change has to make both folder and file.
        Settings settings(settingsIn(folder), told.tell);
        EXPECT_FALSE(settings.flag("music/muted"));
        // A fallback is only returned, not stored: the file below comes from setFlag alone.
        EXPECT_TRUE(settings.flag("music/muted", true));
        settings.setFlag("music/muted", true);
    }
    EXPECT_EQ(testing::readBytes(settingsIn(folder)), lastVersionsFile);
    EXPECT_TRUE(told.lines.empty());
}

// What a hostile surrounding may put at the settings file: each is read as nothing remembered, told once,
// and never waited on.
TEST(Settings, WhatIsNotASmallRegularFileIsNothingRememberedToldOnce) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> place;
        std::string why;
        bool writable; // a change then replaces it
    };
    // A plain open of the pipe would block until a writer came, and reading /dev/zero never ends.
    // The looping link names itself, so opening it fails with ELOOP, whose system text is the one
    // expected. A failed ASSERT_EQ in a lambda leaves only that lambda.
    const Case cases[] = {
        {"a pipe with no writer", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); },
         "is not a regular file", false},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }, "is not a regular file", false},
        {"a device", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); }, "is not a regular file",
         false},
        {"a loop of links", [](const fs::path& f) { fs::create_symlink(f.filename(), f); },
         "cannot be read (Too many levels of symbolic links)", true},
        {"a file one byte above 64 KiB",
         [](const fs::path& f) { testing::writeBytes(f, lastVersionsFile + std::string(65537, 'x')); },
         "is larger than 64 KiB", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path file = settingsIn(folder);
        fs::create_directory(file.parent_path());
        c.place(file);
        Told told;
        {
            Settings settings(file, told.tell);
            EXPECT_FALSE(settings.flag("music/muted"));
            // Three changes, so that a repeated failure to write would show as repeated lines. The
            // last one is true, which makes the replaced file equal to lastVersionsFile.
            settings.setFlag("music/muted", true);
            settings.setFlag("music/muted", false);
            settings.setFlag("music/muted", true);
            EXPECT_TRUE(settings.flag("music/muted")) << "remembered for the rest of the run";
        }
        // The order counts: the line about reading comes first, and the one about writing follows
        // only where the change could not replace what stands there.
        std::vector<std::string> expected{"pantrino: settings: " + file.string() + " " + c.why +
                                          "; nothing remembered"};
        if (!c.writable)
            expected.push_back("pantrino: settings: cannot write " + file.string() + "; not remembered");
        EXPECT_EQ(told.lines, expected);
        if (c.writable) {
            // The whole file is compared, so nothing of the oversized content may survive.
            EXPECT_EQ(testing::readBytes(file), lastVersionsFile);
        }
    }
}

// The last version locked the file through "pantrino.conf.lock" and waited for ever on what stood there.
TEST(Settings, WhatStandsAtTheLastVersionsLockIsNeverWaitedOn) {
    struct Case {
        const char* what;
        std::function<void(const fs::path&)> place;
    };
    const Case cases[] = {
        {"a pipe", [](const fs::path& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }},
        {"a folder", [](const fs::path& f) { fs::create_directory(f); }},
        {"a stale lock file", [](const fs::path& f) { testing::writeBytes(f, "12345\npantrino\nhost\n"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path file = settingsIn(folder);
        fs::create_directory(file.parent_path());
        testing::writeBytes(file, "[music]\nmuted=false\n");
        // The lock's name is the file's whole name with ".lock" added, beside it in the same
        // folder.
        c.place(file.string() + ".lock");
        Told told;
        {
            Settings settings(file, told.tell);
            settings.setFlag("music/muted", true);
        }
        // The change must arrive even though the lock's place is taken; waiting on it would keep
        // the test from ending.
        EXPECT_EQ(testing::readBytes(file), lastVersionsFile);
        EXPECT_TRUE(told.lines.empty());
    }
}

TEST(Settings, AChangeThatCannotBeWrittenIsToldOnceAndRememberedForTheRun) {
    TempFolder folder;
    // The game's folder cannot be made: a file stands at its name.
    const fs::path file = settingsIn(folder);
    // A regular file now has the name the folder needs, so creating the folder fails, and with it
    // each write.
    testing::writeBytes(file.parent_path(), "not a folder");
    Told told;
    {
        Settings settings(file, told.tell);
        // Each change is read back at once, so memory follows it although no write succeeds.
        for (bool muted : {true, false, true}) {
            settings.setFlag("music/muted", muted);
            EXPECT_EQ(settings.flag("music/muted"), muted);
        }
    }
    // One line for three changes, and none about reading: a path that leads through a regular file
    // counts as no settings file.
    EXPECT_EQ(told.lines, std::vector<std::string>{"pantrino: settings: cannot write " + file.string() +
                                                   "; not remembered"});
}

TEST(Settings, InMemoryTheyAreKeptForTheRunOnly) {
    // Without a path there is no file to read or write, and no one to tell.
    Settings settings;
    EXPECT_EQ(settings.number("zoom/level"), std::nullopt);
    settings.setNumber("zoom/level", -7);
    EXPECT_EQ(settings.number("zoom/level"), -7);
    // The text is accepted as it is, but a number must use all of it: "7x" is not read as 7.
    settings.setText("zoom/level", "7x");
    EXPECT_EQ(settings.number("zoom/level"), std::nullopt);
    // "7x" is no flag either, so the caller's fallback decides: false when none is given, true in
    // the next line.
    EXPECT_FALSE(settings.flag("zoom/level"));
    EXPECT_TRUE(settings.flag("zoom/level", true));
}

TEST(SettingsFilePath, LiesInTheGamesConfigFolder) {
    struct Case {
        const char* xdgConfigHome;
        const char* file;
    };
    // An empty $XDG_CONFIG_HOME counts as an unset one, and both lead to .config in the home
    // folder.
    const Case cases[] = {
        {"/srv/config", "/srv/config/pantrino/pantrino.conf"},
        {nullptr, "/home/hana/.config/pantrino/pantrino.conf"},
        {"", "/home/hana/.config/pantrino/pantrino.conf"},
        // A relative $XDG_CONFIG_HOME does not count.
        {"config", "/home/hana/.config/pantrino/pantrino.conf"},
    };
    for (const auto& c : cases) {
        // A std::string must not be made from a null pointer, hence the word for the unset case.
        SCOPED_TRACE(std::string("XDG_CONFIG_HOME ") + (c.xdgConfigHome ? c.xdgConfigHome : "unset"));
        // Both folders are passed in, so the test neither reads nor changes its own environment.
        EXPECT_EQ(settingsFilePathFor(c.xdgConfigHome, "/home/hana"), fs::path(c.file));
    }
}

} // namespace
} // namespace pantrino
