#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "told_once.h"

namespace pantrino {

using TuneBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

// A tune is a small file: anything larger is refused before it is read.
inline constexpr std::uintmax_t largestTune = 16 << 20;

// The tunes the game asks for by name, each read once and kept. The current folder is looked in first, then
// the given folders; a file there that cannot be a tune is passed over for the next folder's copy, and one
// line says which file was passed over and why. Only regular files are read, checked on the descriptor
// opened (a name swapped meanwhile for a pipe is never waited on); a file refused is remembered as it was,
// and not read again until it changes.
class TuneFiles {
  public:
    TuneFiles(std::vector<std::filesystem::path> folders, ToldOnce& tell)
        : folders_(std::move(folders)), tell_(tell) {}

    // Empty when no folder holds a playable tune of that name; an absolute name is taken as it is.
    TuneBytes find(std::string_view name);

  private:
    // A file as fstat saw it when it was refused, and why.
    struct Refused {
        dev_t device;
        ino_t inode;
        off_t size;
        timespec modified;
        std::string why;
    };
    std::string read(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes);

    std::vector<std::filesystem::path> folders_;
    ToldOnce& tell_;
    std::map<std::string, TuneBytes, std::less<>> kept_;
    std::map<std::string, Refused, std::less<>> refused_;
};

} // namespace pantrino
