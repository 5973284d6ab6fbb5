#pragma once

#include <filesystem>
#include <string_view>

namespace pantrino {

// Puts content in place of file, all of it or nothing: the new file is written beside the old one as
// ".<name>.pantrino-save-XXXXXX" (six letters or digits), flushed to the disk and then renamed over it. A
// symbolic link is followed and its target replaced; the old file's permissions carry over, read-only ones
// too. The path's bytes are used as they are, whatever their encoding. Temporary files of that form that
// earlier, interrupted saves of this user's left beside the file an hour or more ago are removed first;
// nothing else is. False when the file could not be replaced; it is then as it was.
bool replaceFile(const std::filesystem::path& file, std::string_view content);

} // namespace pantrino
