#include "continue_game.h"

#include <fstream>
#include <string>
#include <system_error>

#include "save_line.h"
#include "saved_fields.h"
#include "shop/translatable.h"

namespace pantrino {
namespace {

// Far more than any save line; only the first line is looked at, and it must end within this.
constexpr std::streamsize readLimit = 64 * 1024;

enum class Found { items, missing, broken };

struct Reading {
    Found found;
    SavedItems items;
};

Reading readSave(const std::filesystem::path& file) {
    std::error_code error;
    const auto status = std::filesystem::status(file, error);
    if (status.type() == std::filesystem::file_type::not_found) return {Found::missing, {}};
    if (error || status.type() != std::filesystem::file_type::regular) return {Found::broken, {}};
    std::ifstream in(file, std::ios::binary);
    if (!in.is_open()) return {Found::broken, {}};
    std::string content(static_cast<std::size_t>(readLimit), '\0');
    in.read(content.data(), readLimit);
    if (in.bad()) return {Found::broken, {}};
    content.resize(static_cast<std::size_t>(in.gcount()));
    if (in.gcount() == readLimit && content.find('\n') == std::string::npos) return {Found::broken, {}};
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
