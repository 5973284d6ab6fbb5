#include "replace_file.h"

#include <cerrno>
#include <cstring>
#include <ctime>
#include <random>
#include <string>
#include <system_error>
#include <utility>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "regular_file.h"

namespace pantrino {
namespace {

namespace fs = std::filesystem;

// A temporary file is ".<save's name>.pantrino-save-XXXXXX": hidden, and marked as the game's own, so that
// no name a player gives a backup beside the save (or beside a link's target) can take its form.
constexpr std::string_view temporaryMark = ".pantrino-save-";
constexpr std::string_view nameLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t suffixLength = 6;
// A save takes milliseconds; a file of ours this old belongs to a save that died, even on a slow disk.
constexpr std::time_t leftoverAgeSeconds = 60 * 60;
// As many links as the system itself follows before it gives up.
constexpr int linkDepth = 40;

fs::path folderOf(const fs::path& file) {
    return file.has_parent_path() ? file.parent_path() : fs::path(".");
}

// Where a chain of symbolic links ends; the last target may not exist yet. A loop names the link itself.
fs::path finalFile(const fs::path& file) {
    fs::path at = file;
    for (int depth = 0; depth < linkDepth; ++depth) {
        std::error_code error;
        if (!fs::is_symlink(fs::symlink_status(at, error))) return at;
        const fs::path target = fs::read_symlink(at, error);
        if (error) return file;
        at = target.is_absolute() ? target : folderOf(at) / target;
    }
    return file;
}

std::string temporaryPrefix(const fs::path& file) {
    return '.' + file.filename().string() + std::string(temporaryMark);
}

bool isTemporaryName(std::string_view name, std::string_view prefix) {
    if (name.size() != prefix.size() + suffixLength || !name.starts_with(prefix)) return false;
    return name.substr(prefix.size()).find_first_not_of(nameLetters) == std::string_view::npos;
}

// A kill during a save leaves its temporary file. Only files of the temporary form, of this user's, and old
// enough that no save can still be writing them are removed; a save under way also holds its file locked.
// Names of another length are passed over as they are read, before anything is made of them.
void removeLeftovers(const fs::path& file) {
    const std::string prefix = temporaryPrefix(file);
    const std::size_t length = prefix.size() + suffixLength;
    const std::time_t now = std::time(nullptr);
    const fs::path folder = folderOf(file);
    DIR* names = ::opendir(folder.c_str());
    if (!names) return;
    while (const dirent* entry = ::readdir(names)) {
        if (std::strlen(entry->d_name) != length || !isTemporaryName(entry->d_name, prefix)) continue;
        const fs::path path = folder / entry->d_name;
        struct stat st {};
        const Descriptor fd = openRegularFile(path, st, O_NOFOLLOW);
        if (fd.get() < 0) continue;
        if (st.st_uid != ::geteuid() || now - st.st_mtime < leftoverAgeSeconds) continue;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0) ::unlink(path.c_str());
    }
    ::closedir(names);
}

// A new, empty file of the temporary form beside file, open for writing, with the permissions a new file
// gets.
int createTemporary(const fs::path& file, fs::path& made) {
    std::random_device seed;
    std::mt19937 pick(seed());
    std::uniform_int_distribution<std::size_t> letter(0, nameLetters.size() - 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = temporaryPrefix(file);
        for (std::size_t i = 0; i < suffixLength; ++i)
            name += nameLetters[letter(pick)];
        made = folderOf(file) / name;
        const int fd = ::open(made.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// The rename itself reaches the disk only with its folder.
void syncFolder(const fs::path& folder) {
    const Descriptor fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd.get() >= 0) ::fsync(fd.get());
}

} // namespace

bool ReplacedFile::replace(std::string_view content) {
    const fs::path& file = path_;
    std::error_code ignored; // a folder that cannot be made shows as a file that cannot be made
    fs::create_directories(folderOf(file), ignored);
    const fs::path target = finalFile(file);
    if (!swept_) removeLeftovers(target);
    swept_ = true;
    struct stat old {};
    const bool replacing = ::stat(target.c_str(), &old) == 0;
    if (replacing && !S_ISREG(old.st_mode)) return false;

    fs::path temporary;
    const Descriptor fd(createTemporary(target, temporary));
    if (fd.get() < 0) return false;
    // The lock only keeps another copy's sweep of leftovers off this file; a file system without locks
    // (some network ones) still saves.
    ::flock(fd.get(), LOCK_EX | LOCK_NB);
    // Every step is checked, the flush to the disk too: a full disk may show only there.
    const bool replaced = (!replacing || ::fchmod(fd.get(), old.st_mode & 07777) == 0) &&
                          writeAll(fd.get(), content) && ::fsync(fd.get()) == 0 &&
                          ::rename(temporary.c_str(), target.c_str()) == 0;
    if (!replaced) {
        ::unlink(temporary.c_str());
        return false;
    }
    syncFolder(folderOf(target));
    return true;
}

} // namespace pantrino
