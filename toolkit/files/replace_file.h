#pragma once

#include <filesystem>
#include <string_view>
#include <utility>

namespace pantrino {

// A file that is replaced whole, as often as a run needs: the save slot, the settings.
class ReplacedFile {
  public:
    // A path names the file (implicitly, as it was named by its path alone before).
    ReplacedFile(std::filesystem::path file) : path_(std::move(file)) {}

    const std::filesystem::path& path() const { return path_; }

    // Puts content in place of the file, all of it or nothing: the new file is written beside the old one as
    // ".<name>.pantrino-save-XXXXXX" (six letters or digits), flushed to the disk and then renamed over it.
    // A symbolic link is followed and its target replaced; the old file's permissions carry over, read-only
    // ones too. The path's bytes are used as they are, whatever their encoding. At the first replacing only,
    // temporary files of that form that earlier, interrupted saves of this user's left beside the file an
    // hour or more ago are removed first, and nothing else is: reading a folder of many thousand names would
    // cost every save tens of milliseconds, and a run that is killed ends with its save. False when the file
    // could not be replaced; it is then as it was.
    bool replace(std::string_view content);

  private:
    std::filesystem::path path_;
    bool swept_ = false; // the leftovers beside it were looked for
};

} // namespace pantrino
