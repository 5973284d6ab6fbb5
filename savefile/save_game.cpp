#include <system_error>

#include <QByteArray>
#include <QSaveFile>

#include "qt_path.h"
#include "save_line.h"
#include "save_slot.h"
#include "saved_fields.h"

namespace pantrino {
namespace {

// Writes a complete new file beside the old one and moves it over only when all of it is on disk.
bool replaceFile(const std::filesystem::path& file, const std::string& content) {
    std::error_code ignored; // a folder that cannot be made shows as a file that cannot be opened
    std::filesystem::create_directories(file.parent_path(), ignored);
    QSaveFile out(qtPath(file));
    // Writing straight into the old file would lose it when the write fails.
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly)) return false;
    const QByteArray bytes = QByteArray::fromStdString(content);
    // Qt 6.4 commits an empty file after a write that failed on a full disk: check the write and the flush.
    if (out.write(bytes) != bytes.size() || !out.flush()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

} // namespace

void saveGame(const ShopState& state, World& world, const std::filesystem::path& file) {
    if (!world.askYesNo("Cドライブに保存しますか(保存ファイル名ｋｕｒ)", "保存")) return;
    SavedItems items;
    for (std::size_t i = 0; i < savedFields.size(); ++i)
        items[i] = state.text(savedFields[i]);
    if (!replaceFile(file, saveLine(items))) world.message("保存できませんでした");
}

} // namespace pantrino
