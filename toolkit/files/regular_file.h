#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>

namespace pantrino {

// A file descriptor, closed at the end of its owner's life.
class Descriptor {
  public:
    explicit Descriptor(int fd = -1) : fd_(fd) {}
    ~Descriptor();
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;

    int get() const { return fd_; }

  private:
    int fd_;
};

// The regular file at a path, opened for reading and never waited on: a pipe or a device in its place (or,
// with O_NOFOLLOW in `flags`, a link) is refused, with errno ENXIO for what is not a regular file. `status`
// is what fstat said of the descriptor.
Descriptor openRegularFile(const std::filesystem::path& path, struct stat& status, int flags = 0);

// Reads `size` bytes of an open file from an offset; false unless all of them were read.
bool readAt(int fd, std::uint64_t at, std::uint8_t* into, std::size_t size);

} // namespace pantrino
