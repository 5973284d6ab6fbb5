#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "told_once.h"

namespace pantrino {

using TuneBytes = std::shared_ptr<const std::vector<std::uint8_t>>;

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
    // The file found for that name is refused from now on, for `why`, as one read and found wanting is.
    void refuse(std::string_view name, const std::string& why);

  private:
    // The file's bytes, or why it cannot be the tune; empty and nothing in bytes when there is no such file.
    std::string read(const std::filesystem::path& file, std::vector<std::uint8_t>& bytes,
                     struct stat& status);

    struct Kept {
        TuneBytes tune;
        std::filesystem::path file;
        struct stat status;
    };
    std::vector<std::filesystem::path> folders_;
    ToldOnce& tell_;
    std::map<std::string, Kept, std::less<>> kept_;
    // Each file refused, as fstat saw it then, and why.
    std::map<std::string, std::pair<struct stat, std::string>> refused_;
};

} // namespace pantrino
