#include "layout_builder.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QLabel>
#include <QPushButton>

#include "fonts.h"
#include "picture.h"
#include "twips.h"

namespace pantrino {
namespace {

QString q(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

QWidget* makeLabel(QWidget& window, const ControlRow& row) {
    auto* label = new QLabel(q(row.content), &window);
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

} // namespace

ControlMap buildLayout(QWidget& window, const WindowLayout& layout, std::function<void(std::string_view)> onClick) {
    window.setWindowTitle(q(layout.caption));
    QPalette palette = window.palette();
    palette.setColor(QPalette::Window, layout.background);
    window.setPalette(palette);
    window.setAutoFillBackground(true);

    ControlMap controls;
    std::vector<QPushButton*> buttons;
    std::vector<QWidget*> stack; // non-buttons, topmost first
    for (const ControlRow& row : layout.controls) {
        QWidget* widget = nullptr;
        const std::string name(row.name);
        switch (row.kind) {
        case Kind::button: {
            auto* button = new QPushButton(q(row.content), &window);
            QObject::connect(button, &QPushButton::clicked, [onClick, name] { onClick(name); });
            buttons.push_back(button);
            widget = button;
            break;
        }
        case Kind::label:
            widget = makeLabel(window, row);
            stack.push_back(widget);
            break;
        case Kind::picture: {
            auto* picture = new Picture(q(row.content), &window);
            picture->onClick = [onClick, name] { onClick(name); };
            widget = picture;
            stack.push_back(widget);
            break;
        }
        case Kind::shape:
            widget = new Shape(row.look.fill, &window);
            stack.push_back(widget);
            break;
        }
        widget->setObjectName(q(row.name));
        widget->setGeometry(twipsRect(row.left, row.top, row.width, row.height));
        widget->setVisible(row.shown);
        controls.emplace(name, widget);
    }

    // Later raises end up higher: the bottom of the stack first, buttons last.
    for (auto it = stack.rbegin(); it != stack.rend(); ++it) (*it)->raise();
    for (auto* button : buttons) button->raise();

    std::vector<std::pair<int, QPushButton*>> byTab;
    for (const ControlRow& row : layout.controls)
        if (row.kind == Kind::button)
            byTab.emplace_back(row.tab, static_cast<QPushButton*>(controls.find(row.name)->second));
    std::sort(byTab.begin(), byTab.end(), [](auto& a, auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < byTab.size(); ++i) QWidget::setTabOrder(byTab[i - 1].second, byTab[i].second);
    // The first in the focus order has the focus when the window first shows.
    if (!byTab.empty()) byTab.front().second->setFocus();
    return controls;
}

} // namespace pantrino
