#include "save_line.h"

#include "shop/number_text.h"
#include "shop/trimmed.h"

namespace pantrino {
namespace {

constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// The first line without its line end: a copy through a text-mode tool may have doubled the CR.
std::string_view firstLine(std::string_view content) {
    if (content.starts_with(byteOrderMark)) content.remove_prefix(byteOrderMark.size());
    std::string_view line = content.substr(0, content.find('\n'));
    while (line.ends_with('\r'))
        line.remove_suffix(1);
    return line;
}

// Takes one item off the front of line, up to (not including) the comma or the end; nothing when malformed.
std::optional<std::string_view> takeItem(std::string_view& line) {
    line = withoutLeading(line, itemBlanks);
    std::string_view item;
    if (line.starts_with('"')) {
        const auto close = line.find('"', 1);
        if (close == std::string_view::npos) return std::nullopt;
        item = line.substr(1, close - 1);
        line.remove_prefix(close + 1);
        line = withoutLeading(line, itemBlanks);
    } else {
        item = line.substr(0, line.find(','));
        line.remove_prefix(item.size());
    }
    if (!line.empty() && line.front() != ',') return std::nullopt;
    item = trimmed(item, itemBlanks);
    // The number reader takes CR as a blank, but in a field's text it would be a stray control character.
    if (item.find('\r') != std::string_view::npos || !readNumber(item)) return std::nullopt;
    return item;
}

} // namespace

std::string saveLine(const SavedItems& items) {
    std::string line;
    for (const auto& item : items) {
        if (!line.empty()) line += ',';
        line += '"';
        line += item;
        line += '"';
    }
    line += "\r\n";
    return line;
}

std::optional<SavedItems> readSaveLine(std::string_view content) {
    std::string_view line = firstLine(content);
    SavedItems items;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            if (line.empty()) return std::nullopt;
            line.remove_prefix(1); // the comma
        }
        const auto item = takeItem(line);
        if (!item) return std::nullopt;
        items[i] = std::string(*item);
    }
    return items;
}

} // namespace pantrino
