#pragma once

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

// A tune is a small file: anything larger is refused before it is read.
inline constexpr std::uintmax_t largestTune = 16 << 20;

// The tunes the game asks for by name, each read once and kept. The current folder is looked in first, then
// the given folders; a file there that cannot be a tune is passed over for the next folder's copy, and one
// line says which file was passed over and why.
class TuneFiles {
  public:
    TuneFiles(std::vector<std::filesystem::path> folders, ToldOnce& tell)
        : folders_(std::move(folders)), tell_(tell) {}

    // Empty when no folder holds a playable tune of that name; an absolute name is taken as it is.
    TuneBytes find(std::string_view name);

  private:
    std::vector<std::filesystem::path> folders_;
    ToldOnce& tell_;
    std::map<std::string, TuneBytes, std::less<>> kept_;
};

} // namespace pantrino
