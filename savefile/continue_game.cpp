#include "continue_game.h"

#include <algorithm>
#include <cerrno>
#include <string>

#include "save_line.h"
#include "saved_fields.h"
#include "shop/translatable.h"
#include "toolkit/files/regular_file.h"

namespace pantrino {
namespace {

// Far more than any save line; only the first line is looked at, and it must end within this.
constexpr std::size_t readLimit = 64 * 1024;

enum class Found { items, missing, broken };

struct Reading {
    Found found;
    SavedItems items;
};

// The save is opened once and read from that descriptor only if it is a regular file: whatever is put in
// its place meanwhile, a pipe is never waited on.
Reading readSave(const std::filesystem::path& file) {
    struct stat status {};
    const Descriptor in = openRegularFile(file, status);
    if (in.get() < 0 && (errno == ENOENT || errno == ENOTDIR)) return {Found::missing, {}};
    if (in.get() < 0) return {Found::broken, {}};
    const std::size_t size = std::min(static_cast<std::size_t>(status.st_size), readLimit);
    std::string content(size, '\0');
    if (!readAt(in.get(), 0, reinterpret_cast<std::uint8_t*>(content.data()), size))
        return {Found::broken, {}};
    if (size == readLimit && content.find('\n') == std::string::npos) return {Found::broken, {}};
    const auto items = readSaveLine(content);
    if (!items) return {Found::broken, {}};
    return {Found::items, *items};
}

} // namespace

bool continueGame(ShopState& state, World& world, const std::filesystem::path& file) {
    // The music window only flickers: it already exists.
    world.show(Control::musicWindow);
    world.hide(Control::musicWindow);
    const Reading save = readSave(file);
    if (save.found == Found::missing) {
        world.message(QT_TRANSLATE_NOOP("Rules", "保存データがありません"));
        return false;
    }
    if (save.found == Found::broken) {
        world.message(QT_TRANSLATE_NOOP("Rules", "保存データが壊れています"));
        return false;
    }
    for (std::size_t i = 0; i < savedFields.size(); ++i)
        state.setText(savedFields[i], save.items[i]);
    world.show(Control::shopWindow);
    world.hide(Control::titleWindow);
    if (state.heirloomIs(Heirloom::sold)) world.hide(Control::heirloomSword);
    return true;
}

} // namespace pantrino
