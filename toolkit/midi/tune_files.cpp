/*
 * Looks a tune up by name in the current directory, then in the listed folders in order, and keeps
 * the bytes of the first playable copy. Two maps steer later lookups: one holds tunes already
 * found, the other holds refused files with their status and reason. A tune refused after it was
 * found moves from the first map to the second, so the next lookup tries other copies.
 */
#include "tune_files.h"

#include <cerrno>

#include "midi_file.h"
#include "toolkit/files/regular_file.h"

namespace pantrino {

namespace {

namespace fs = std::filesystem;

// A tune is a small file: anything larger is refused before it is read.
constexpr std::uintmax_t largestTune = 16 << 20;

} // namespace

// An empty answer means either that the bytes were read and can play, or that no such file exists;
// only the latter leaves `bytes` empty, since a file of zero bytes gets a reason.
std::string TuneFiles::read(const fs::path& file, std::vector<std::uint8_t>& bytes, struct stat& status) {
    const Descriptor in = openRegularFile(file, status);
    if (in.get() < 0 && errno == ENXIO) return "not a regular file";
    if (in.get() < 0) return errno == ENOENT || errno == ENOTDIR ? std::string() : "cannot be read";
    if (static_cast<std::uintmax_t>(status.st_size) > largestTune) return "larger than 16 MiB";
    // Refused before and unchanged since: the same device, inode, size and time of change.
    if (const auto was = refused_.find(file.native()); was != refused_.end()) {
        const struct stat& then = was->second.first;
        if (then.st_dev == status.st_dev && then.st_ino == status.st_ino && then.st_size == status.st_size &&
            then.st_mtim.tv_sec == status.st_mtim.tv_sec && then.st_mtim.tv_nsec == status.st_mtim.tv_nsec)
            return was->second.second;
    }
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::string why =
        readAt(in.get(), 0, bytes.data(), bytes.size()) ? whyNotPlayable(bytes) : "cannot be read";
    // Replaces the entry of an earlier version of the file. Failures to open and oversized files
    // return above, so they are tested afresh each time.
    if (!why.empty()) refused_[file.native()] = {status, why};
    return why;
}

TuneBytes TuneFiles::find(std::string_view name) {
    // A kept tune is returned without touching the disk, so later edits to its file go unnoticed.
    if (auto kept = kept_.find(name); kept != kept_.end()) return kept->second.tune;

    std::error_code error;
    std::vector<fs::path> folders{fs::current_path(error)};
    folders.insert(folders.end(), folders_.begin(), folders_.end());
    std::string passedOver, lookedIn;
    for (const auto& folder : folders) {
        const fs::path file = folder / fs::path(name);
        addTo(lookedIn, folder.string());
        std::vector<std::uint8_t> bytes;
        struct stat status {};
        const std::string why = read(file, bytes, status);
        if (why.empty() && bytes.empty()) continue; // not there
        if (why.empty()) {
            if (!passedOver.empty()) tell_("music: passed over " + passedOver + "; playing " + file.string());
            auto tune = std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
            // The status taken at reading stays with the tune, for refuse() to record.
            kept_[std::string(name)] = {tune, file, status};
            return tune;
        }
        addTo(passedOver, file.string() + " (" + why + ")");
    }
    if (passedOver.empty())
        tell_("music: cannot find " + std::string(name) + " (looked in " + lookedIn + ")");
    else
        tell_("music: no playable " + std::string(name) + ": passed over " + passedOver);
    return {};
}

void TuneFiles::refuse(std::string_view name, const std::string& why) {
    const auto kept = kept_.find(name);
    if (kept == kept_.end()) return;
    // Must precede the erase, which destroys the path and status copied here.
    refused_[kept->second.file.native()] = {kept->second.status, why};
    kept_.erase(kept);
}

} // namespace pantrino
