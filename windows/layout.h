#pragma once

#include <span>
#include <string_view>

#include <QColor>

namespace pantrino {

enum class Kind { button, label, picture, shape };

// How a label or shape looks beyond the toolkit's defaults.
struct Look {
    double fontPoints = 0;      // 0: the toolkit's default font
    QColor text;                // invalid: the default text colour
    bool transparent = false;   // labels: no background of their own
    QColor fill;                // shapes
};

// One control of a window, as the layout tables give it: places in twips.
struct ControlRow {
    std::string_view name;
    Kind kind;
    std::string_view content; // caption, label text, or picture resource name
    int left, top, width, height;
    bool shown;
    int tab; // buttons: focus order; -1 otherwise
    Look look;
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
