/*
 * Keeps the settings as text in a map, which is filled from the file once, in the constructor, and
 * answers every later lookup. The typed getters parse that text at each call, and the typed
 * setters turn their value into text for setText, the one place that changes the map afterwards. A
 * real change there hands the whole map, as INI text, to the writer.
 */
#include "settings.h"

#include <cerrno>
#include <charconv>
#include <cstring>
#include <string>
#include <vector>

#include "settings_writer.h"
#include "toolkit/files/regular_file.h"
#include "toolkit/midi/told_once.h"

namespace pantrino {
namespace {

// Far more than a few settings: a larger file is not the game's, and is not read at all.
constexpr off_t largestSettings = 64 * 1024;

// What the file holds, or nothing with the reason told.
SettingValues readSettingsFile(const std::filesystem::path& file, ToldOnce& tell) {
    struct stat status {};
    const Descriptor in = openRegularFile(file, status);
    const auto refuse = [&](const std::string& why) {
        tell("settings: " + file.string() + " " + why + "; nothing remembered");
        return SettingValues{};
    };
    // errno must still be the opener's here, so nothing may come between; a missing file or folder
    // is the only failure not told.
    if (in.get() < 0 && (errno == ENOENT || errno == ENOTDIR)) return {}; // nothing kept yet
    if (in.get() < 0 && errno == ENXIO) return refuse("is not a regular file");
    if (in.get() < 0) return refuse(std::string("cannot be read (") + std::strerror(errno) + ")");
    // Checked before the buffer is made, which therefore holds at most 65536 bytes; a file of
    // exactly that size still passes.
    if (status.st_size > largestSettings) return refuse("is larger than 64 KiB");
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(status.st_size));
    if (!readAt(in.get(), 0, bytes.data(), bytes.size())) return refuse("cannot be read");
    return readSettingsText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

} // namespace

Settings::Settings() = default;

Settings::Settings(const std::filesystem::path& file, ToldOnce& tell)
    : values_(readSettingsFile(file, tell)), writer_(std::make_unique<SettingsWriter>(file, tell)) {}

// Defined here, where SettingsWriter is complete, because unique_ptr needs the whole type to
// delete it.
Settings::~Settings() = default;

std::optional<std::string> Settings::text(std::string_view key) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::nullopt;
    return found->second;
}

bool Settings::flag(std::string_view key, bool otherwise) const {
    const auto value = text(key);
    // The match is exact: a missing key, "TRUE" or "yes" gives the default.
    if (value == "true" || value == "1") return true;
    if (value == "false" || value == "0") return false;
    return otherwise;
}

std::optional<std::int64_t> Settings::number(std::string_view key) const {
    const auto value = text(key);
    if (!value) return std::nullopt;
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(value->data(), value->data() + value->size(), number);
    // The whole text must be the number: "12" gives 12, while "12x", "+5", an empty text or one
    // beyond 64 bits gives nothing.
    if (error != std::errc() || end != value->data() + value->size()) return std::nullopt;
    return number;
}

void Settings::setText(std::string_view key, std::string_view value) {
    const auto [at, added] = values_.try_emplace(std::string(key), value);
    // For a new key try_emplace has already stored the value, so equality alone would wrongly
    // count it as unchanged.
    if (!added && at->second == value) return; // nothing changed, nothing written
    at->second = value;
    if (writer_) writer_->write(settingsText(values_));
}

void Settings::setFlag(std::string_view key, bool value) {
    setText(key, value ? "true" : "false");
}

void Settings::setNumber(std::string_view key, std::int64_t value) {
    setText(key, std::to_string(value));
}

} // namespace pantrino
