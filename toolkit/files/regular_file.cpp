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
    if (::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)) return Descriptor(fd);
    ::close(fd);
    errno = ENXIO;
    return Descriptor();
}

} // namespace pantrino
