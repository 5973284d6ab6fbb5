/*
 * Checks that saveFilePathFor takes an absolute first argument as the data folder and otherwise,
 * when it is null, empty or relative, falls back to .local/share under the home folder.
 */
#include <gtest/gtest.h>

#include "savefile/save_file_path.h"

namespace pantrino {
namespace {

TEST(SaveFilePath, LiesInTheGamesDataFolder) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        const char* folder;
    };
    const Case cases[] = {
        {"/srv/data", "/home/hana", "/srv/data/pantrino"},
        {nullptr, "/home/hana", "/home/hana/.local/share/pantrino"},
        {"", "/home/hana", "/home/hana/.local/share/pantrino"},
        // A relative $XDG_DATA_HOME does not count.
        {"data", "/home/hana", "/home/hana/.local/share/pantrino"},
    };
    for (const auto& c : cases) {
        // A null pointer must not be turned into a std::string, so the unset case is named in
        // words.
        SCOPED_TRACE(std::string("XDG_DATA_HOME ") + (c.xdgDataHome ? c.xdgDataHome : "unset"));
        const auto path = saveFilePathFor(c.xdgDataHome, c.home);
        EXPECT_EQ(path.parent_path(), std::filesystem::path(c.folder));
        // The three full-width letters, in UTF-8.
        EXPECT_EQ(path.filename().string(), "\xEF\xBD\x8B\xEF\xBD\x95\xEF\xBD\x92.dat");
    }
}

} // namespace
} // namespace pantrino
