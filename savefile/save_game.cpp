/*
 * Gathers the saved fields into one line and hands it to the file to replace; false means either a
 * No, which touches nothing, or a failed write.
 */
#include "save_game.h"

#include "save_line.h"
#include "saved_fields.h"
#include "shop/translatable.h"
#include "toolkit/files/replace_file.h"

namespace pantrino {

bool saveGame(const ShopState& state, World& world, ReplacedFile& file) {
    return world.askYesNo(QT_TRANSLATE_NOOP("Rules", "保存しますか(保存ファイル名ｋｕｒ)"),
                          QT_TRANSLATE_NOOP("Rules", "保存")) &&
           writeSave(state, world, file);
}

bool writeSave(const ShopState& state, World& world, ReplacedFile& file) {
    SavedItems items;
    // Items keep the order of savedFields, by which continueGame puts them back.
    for (std::size_t i = 0; i < savedFields.size(); ++i)
        items[i] = state.text(savedFields[i]);
    if (file.replace(saveLine(items))) return true;
    world.message(QT_TRANSLATE_NOOP("Rules", "保存できませんでした"));
    return false;
}

} // namespace pantrino
