/*
 * Opens a path only if it is a regular file, and reads it by offset with pread, which leaves the
 * descriptor's own position alone.
 */
#include "regular_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace pantrino {

Descriptor::~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
}

Descriptor openRegularFile(const std::filesystem::path& path, struct stat& status, int flags) {
    // Without O_NONBLOCK, opening a pipe would wait for a writer that may never come.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | flags);
    if (fd < 0) return Descriptor();
    // Asks the open descriptor, not the path, so a path replaced meanwhile cannot change which
    // file was checked.
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) return Descriptor(fd);
    ::close(fd);
    // Set after close, which may change errno itself.
    errno = ENXIO;
    return Descriptor();
}

bool readAt(int fd, std::uint64_t at, std::uint8_t* into, std::size_t size) {
    while (size > 0) {
        const ssize_t got = ::pread(fd, into, size, static_cast<off_t>(at));
        if (got < 0 && errno == EINTR) continue;
        // Zero means the file ended before `size` bytes.
        if (got <= 0) return false;
        into += got;
        at += static_cast<std::uint64_t>(got);
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

} // namespace pantrino
