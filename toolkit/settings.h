#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "settings_text.h"

namespace pantrino {

class SettingsWriter;
class ToldOnce;

// What the game remembers between runs: a few values by key ("music/muted", "group/name"), kept in one small
// INI file. Read once as it is made, never waited on; every change is written whole, off the calling thread.
// Used from one thread.
class Settings {
  public:
    // Remembers nothing from before and keeps its changes in memory only (for tests).
    Settings();
    // What `file` holds, read at once through the regular-file opener. A pipe, a folder, a device, a loop of
    // links, a file larger than 64 KiB or one that cannot be read is told and then nothing is remembered; a
    // missing file is nothing remembered yet. A change that cannot be written is told and is remembered
    // only until the end of the run.
    Settings(const std::filesystem::path& file, ToldOnce& tell);
    // The last change is given a second to reach the file.
    ~Settings();
    Settings(const Settings&) = delete;
    Settings& operator=(const Settings&) = delete;

    std::optional<std::string> text(std::string_view key) const;
    // "true" or "1" (as the desktop's settings library reads them) and "false" or "0"; otherwise the default.
    bool flag(std::string_view key, bool otherwise = false) const;
    // A whole number, or nothing when the key is missing or holds anything else.
    std::optional<std::int64_t> number(std::string_view key) const;

    void setText(std::string_view key, std::string_view value);
    void setFlag(std::string_view key, bool value);
    void setNumber(std::string_view key, std::int64_t value);

  private:
    SettingValues values_;
    std::unique_ptr<SettingsWriter> writer_;
};

} // namespace pantrino
