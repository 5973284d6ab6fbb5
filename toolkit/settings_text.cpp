/*
 * Turns INI text into a map of settings and back. Reading goes line by line, remembers the group
 * of the last heading and puts it before each name to make the key; writing splits each key at its
 * first slash, collects the lines by group and joins the groups. The quoting done on writing is
 * undone on reading, so a change to one side needs its match in the other.
 */
#include "settings_text.h"

#include <algorithm>

namespace pantrino {
namespace {

constexpr std::string_view generalGroup = "General";
// \r is among them so that lines ending in \r\n read the same as those ending in \n.
constexpr std::string_view blanks = " \t\r";

std::string_view trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// A value written within double quotes, with \" \\ \n \t \r inside.
std::string unquoted(std::string_view value) {
    // The size check keeps a lone quote, which is both first and last, as it stands.
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') return std::string(value);
    std::string text;
    for (std::size_t i = 1; i + 1 < value.size(); ++i) {
        char c = value[i];
        // A backslash right before the closing quote has nothing to escape and stays: "a\" reads
        // as a\.
        if (c == '\\' && i + 2 < value.size()) {
            c = value[++i];
            c = c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
        }
        text += c;
    }
    return text;
}

// Plain words and numbers stand as they are; anything else is quoted, so that it reads back the same.
std::string written(std::string_view value) {
    // An empty value is not plain and is written as "".
    const bool plain = !value.empty() && std::all_of(value.begin(), value.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '.' ||
               c == '-' || c == '+' || c == '_';
    });
    if (plain) return std::string(value);
    std::string text = "\"";
    for (char c : value) {
        if (c == '"' || c == '\\') text += '\\';
        // A raw line break would end the line on reading, so it becomes a backslash and a letter;
        // a"b is written as "a\"b".
        text += c == '\n' ? std::string("\\n") : c == '\r' ? std::string("\\r") : std::string(1, c);
    }
    return text + '"';
}

} // namespace

SettingValues readSettingsText(std::string_view text) {
    SettingValues values;
    std::string group;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view line = trimmed(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#') continue;
        if (line.front() == '[' && line.back() == ']') {
            group = std::string(trimmed(line.substr(1, line.size() - 2)));
            // Cleared so that the names that follow become keys without a prefix.
            if (group == generalGroup) group.clear();
            continue;
        }
        // The first = ends the name, so a value may hold more of them.
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) continue;
        std::string name(trimmed(line.substr(0, equals)));
        if (name.empty()) continue;
        std::replace(name.begin(), name.end(), '\\', '/');
        values[group.empty() ? name : group + '/' + name] = unquoted(trimmed(line.substr(equals + 1)));
    }
    return values;
}

std::string settingsText(const SettingValues& values) {
    // By group, [General] first, as the library writes them.
    std::map<std::string, std::string, std::less<>> groups;
    for (const auto& [key, value] : values) {
        // Only the first slash parts group from name: music/a/b becomes a\b under [music], which
        // reading turns back into music/a/b.
        const auto slash = key.find('/');
        const std::string group =
            slash == std::string::npos ? std::string(generalGroup) : key.substr(0, slash);
        std::string name = slash == std::string::npos ? key : key.substr(slash + 1);
        std::replace(name.begin(), name.end(), '/', '\\');
        groups[group] += name + '=' + written(value) + '\n';
    }
    std::string text;
    const auto add = [&text](std::string_view group, const std::string& lines) {
        if (!text.empty()) text += '\n';
        text += '[' + std::string(group) + "]\n" + lines;
    };
    if (const auto general = groups.find(generalGroup); general != groups.end())
        add(general->first, general->second);
    for (const auto& [group, lines] : groups)
        if (group != generalGroup) add(group, lines);
    return text;
}

} // namespace pantrino
