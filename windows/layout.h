#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string_view>

#include <QColor>

#include "shop/control.h"
#include "shop/field.h"
#include "toolkit/files/replace_file.h"

namespace pantrino {

class SavePoint;
class ShopState;
class World;

// liveLabel: a label rewritten every millisecond, which reads to a screen reader under its spoken name.
enum class Kind { button, label, liveLabel, picture, shape };

// How a label or shape looks beyond the toolkit's defaults.
struct Look {
    double fontPoints = 0;    // 0: the toolkit's default font
    QColor text;              // invalid: the default text colour
    bool transparent = false; // labels: no background of their own
    QColor fill;              // shapes
};

// What a row stands for: a control that clicks and rules reach, a field's label, or a decoration known only
// by its name. The widget's object name comes from the key.
struct RowKey {
    constexpr RowKey(Control c) : control(c), name(controlName(c)) {}
    constexpr RowKey(Field f) : field(f), name(fieldName(f)) {}
    constexpr RowKey(const char* decoration) : name(decoration) {}

    std::optional<Control> control;
    std::optional<Field> field;
    std::string_view name;
};

// What the rule of a click is given.
struct Click {
    ShopState& state;
    World& world;
    ReplacedFile& saveFile;
    // Marked where a game starts, continues or is saved.
    SavePoint& savePoint;
    const std::function<void()>& endProgram;
};

// The rule a click on a button or picture starts.
using Order = void (*)(const Click&);

// One control of a window, as the layout tables give it: places in twips.
struct ControlRow {
    RowKey key;
    Kind kind;
    std::string_view content; // caption, label text, or picture resource name
    int left, top, width, height;
    bool shown;
    int tab; // buttons: focus order; -1 otherwise
    Look look;
    // Pictures: what a screen reader says they show, or nothing for a decoration, which it does not meet;
    // live labels: the name they read under. Buttons and labels say their content; shapes are decorations.
    std::string_view spoken = {};
    Order order = nullptr; // buttons and pictures: what a click starts; null for nothing
};

struct WindowLayout {
    std::string_view caption;
    QColor background;
    int clientWidth, clientHeight; // twips
    // Rows in stacking order: among pictures, labels and shapes the first is topmost; buttons lie above them.
    std::span<const ControlRow> controls;
};

const WindowLayout& shopWindowLayout();
const WindowLayout& titleWindowLayout();

} // namespace pantrino
