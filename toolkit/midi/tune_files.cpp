#include "tune_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "sound_font_file.h"
#include "tune_check.h"

namespace pantrino {

namespace {

namespace fs = std::filesystem;

// Closes the descriptor it was given.
struct OpenFile {
    int fd;
    ~OpenFile() {
        if (fd >= 0) close(fd);
    }
};

} // namespace

// The file's bytes, or why it cannot be the tune; empty and nothing in bytes when there is no such file.
std::string TuneFiles::read(const fs::path& file, std::vector<std::uint8_t>& bytes) {
    // Without O_NONBLOCK, opening a pipe would wait for a writer that may never come.
    const OpenFile in{open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    if (in.fd < 0) return errno == ENOENT || errno == ENOTDIR ? std::string() : "cannot be read";
    struct stat status {};
    if (fstat(in.fd, &status) != 0) return "cannot be read";
    if (!S_ISREG(status.st_mode)) return "not a regular file";
    if (static_cast<std::uintmax_t>(status.st_size) > largestTune) return "larger than 16 MiB";
    if (const auto was = refused_.find(file.native());
        was != refused_.end() && was->second.device == status.st_dev && was->second.inode == status.st_ino &&
        was->second.size == status.st_size && was->second.modified.tv_sec == status.st_mtim.tv_sec &&
        was->second.modified.tv_nsec == status.st_mtim.tv_nsec)
        return was->second.why;
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::string why = readAt(in.fd, 0, bytes.data(), bytes.size()) ? whyNotPlayable(bytes) : "cannot be read";
    if (!why.empty())
        refused_[file.native()] = {status.st_dev, status.st_ino, status.st_size, status.st_mtim, why};
    return why;
}

TuneBytes TuneFiles::find(std::string_view name) {
    if (auto kept = kept_.find(name); kept != kept_.end()) return kept->second;

    std::error_code error;
    std::vector<fs::path> folders{fs::current_path(error)};
    folders.insert(folders.end(), folders_.begin(), folders_.end());
    std::string passedOver, lookedIn;
    for (const auto& folder : folders) {
        const fs::path file = folder / fs::path(name);
        lookedIn += (lookedIn.empty() ? "" : ", ") + folder.string();
        std::vector<std::uint8_t> bytes;
        const std::string why = read(file, bytes);
        if (why.empty() && bytes.empty()) continue; // not there
        if (why.empty()) {
            if (!passedOver.empty()) tell_("music: passed over " + passedOver + "; playing " + file.string());
            return kept_[std::string(name)] =
                       std::make_shared<const std::vector<std::uint8_t>>(std::move(bytes));
        }
        passedOver += (passedOver.empty() ? "" : ", ") + file.string() + " (" + why + ")";
    }
    if (passedOver.empty())
        tell_("music: cannot find " + std::string(name) + " (looked in " + lookedIn + ")");
    else
        tell_("music: no playable " + std::string(name) + ": passed over " + passedOver);
    return {};
}

} // namespace pantrino
