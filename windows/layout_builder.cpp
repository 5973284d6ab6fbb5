#include "layout_builder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <QApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QPushButton>

#include "picture.h"
#include "toolkit/fonts.h"
#include "toolkit/twips.h"

namespace pantrino {
namespace {

// The size is passed because a string_view need not end in a null byte. Captions are UTF-8: "保存"
// is six bytes and becomes two characters.
QString q(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A caption or spoken name of the layout tables (marked in the context "Layout") in the player's language.
QString shown(std::string_view s) {
    return QCoreApplication::translate("Layout", std::string(s).c_str());
}

template <typename Label> Label* makeLabel(QWidget& window, const ControlRow& row) {
    // A field's label shows its value; any other label's text is a caption.
    auto* label = new Label(row.key.field ? q(row.content) : shown(row.content), &window);
    if (row.look.fontPoints > 0) label->setFont(gameFont(row.look.fontPoints));
    QPalette palette = label->palette();
    if (row.look.text.isValid()) palette.setColor(QPalette::WindowText, row.look.text);
    // Opaque labels keep the toolkit's own label colours; transparent ones show what lies behind.
    palette.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
    label->setPalette(palette);
    label->setAutoFillBackground(!row.look.transparent);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// One pixel at 96 dots per inch, and the smallest a caption is drawn.
constexpr double captionStep = 0.75;
constexpr double captionFloor = 7.5;

// A caption its translation made wider than its label is drawn smaller until it fits, on the design font's
// baseline; the design's own captions fit as they are, and are not measured: measuring one before the first
// paint costs the title a tenth of its start.
void fitCaption(QLabel& label, std::string_view designCaption) {
    if (label.text() == q(designCaption)) return;
    const QFont design = label.font();
    QFont font = design;
    const double width = label.contentsRect().width();
    while (font.pointSizeF() - captionStep >= captionFloor &&
           QFontMetricsF(font).horizontalAdvance(label.text()) > width)
        font.setPointSizeF(font.pointSizeF() - captionStep);
    if (font == design) return;
    label.setFont(font);
    const double drop = QFontMetricsF(design).ascent() - QFontMetricsF(font).ascent();
    label.setContentsMargins(0, static_cast<int>(std::lround(drop)), 0, 0);
}

} // namespace

// The map's std::less<> lets a string_view be looked up without building a std::string. An unknown
// name gives null.
QWidget* WindowControls::find(std::string_view name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second;
}

QWidget* WindowControls::find(Control c) const {
    auto it = byControl_.find(c);
    return it == byControl_.end() ? nullptr : it->second;
}

QLabel* WindowControls::label(Field f) const {
    auto it = labels_.find(f);
    return it == labels_.end() ? nullptr : it->second;
}

LiveLabel* WindowControls::liveLabel(Field f) const {
    auto it = liveLabels_.find(f);
    return it == liveLabels_.end() ? nullptr : it->second;
}

// Searches the map backwards, by the widget's address. Field labels and decorations are not in it,
// so they give nothing.
std::optional<Control> WindowControls::controlOf(const QWidget& widget) const {
    for (auto [c, w] : byControl_)
        if (w == &widget) return c;
    return std::nullopt;
}

void WindowControls::click(Control c, const Click& click) const {
    auto it = orders_.find(c);
    if (it != orders_.end()) it->second(click);
}

WindowControls buildLayout(QWidget& window, const WindowLayout& layout,
                           std::function<void(Control)> onClick) {
    window.setWindowTitle(shown(layout.caption));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, layout.background);
    window.setPalette(palette);
    window.setAutoFillBackground(true);

    WindowControls controls;
    std::vector<std::pair<int, QPushButton*>> byTab;
    std::vector<QWidget*> stack; // non-buttons, topmost first
    for (const ControlRow& row : layout.controls) {
        QWidget* widget = nullptr;
        const std::optional<Control> control = row.key.control;
        switch (row.kind) {
        case Kind::button: {
            auto* button = new QPushButton(shown(row.content), &window);
            if (control)
                QObject::connect(button, &QPushButton::clicked, [onClick, c = *control] { onClick(c); });
            byTab.emplace_back(row.tab, button);
            widget = button;
            break;
        }
        case Kind::label: {
            auto* label = makeLabel<QLabel>(window, row);
            if (row.key.field) controls.labels_.emplace(*row.key.field, label);
            widget = label;
            stack.push_back(widget);
            break;
        }
        case Kind::liveLabel: {
            auto* label = makeLabel<LiveLabel>(window, row);
            // Named once: its writes leave the name alone, where a screen reader would hear each new text.
            label->setAccessibleName(shown(row.spoken));
            if (row.key.field) controls.liveLabels_.emplace(*row.key.field, label);
            widget = label;
            stack.push_back(widget);
            break;
        }
        case Kind::picture: {
            auto* picture = new Picture(q(row.content), shown(row.spoken), &window);
            picture->setDesignSize(twipsRect(row.left, row.top, row.width, row.height).size());
            if (control) picture->onClick = [onClick, c = *control] { onClick(c); };
            widget = picture;
            stack.push_back(widget);
            break;
        }
        case Kind::shape:
            widget = new Shape(row.look.fill, &window);
            stack.push_back(widget);
            break;
        }
        widget->setObjectName(q(row.key.name));
        widget->setGeometry(twipsRect(row.left, row.top, row.width, row.height));
        if (row.kind == Kind::label && !row.key.field) fitCaption(*static_cast<QLabel*>(widget), row.content);
        widget->setVisible(row.shown);
        controls.byName_.emplace(std::string(row.key.name), widget);
        if (control) {
            controls.byControl_.emplace(*control, widget);
            if (row.order) controls.orders_.emplace(*control, row.order);
        }
    }

    // Later raises end up higher: the bottom of the stack first, buttons last.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it)
        (*it)->raise();
    for (auto [tab, button] : byTab)
        button->raise();

    std::stable_sort(byTab.begin(), byTab.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < byTab.size(); ++i)
        QWidget::setTabOrder(byTab[i - 1].second, byTab[i].second);
    // The first in the focus order has the focus when the window first shows.
    if (!byTab.empty()) byTab.front().second->setFocus();
    return controls;
}

} // namespace pantrino
