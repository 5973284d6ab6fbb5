#include "box_title.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QGuiApplication>
#include <QSpacerItem>

namespace pantrino {
namespace {

// Qt's own frame: three buttons of about 18 pixels with their spacing, and its edges, with room to spare.
constexpr int frameButtonsAndEdges = 120; // pixels

} // namespace

int titleRoom(const QString& title) {
    QFont font = QGuiApplication::font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(title) + frameButtonsAndEdges;
}

void widenForTitle(QMessageBox& box) {
    // The box sizes itself from its grid as it shows: a spacer across the grid's foot sets its least width.
    auto* grid = qobject_cast<QGridLayout*>(box.layout());
    if (!grid) return;
    grid->addItem(new QSpacerItem(titleRoom(box.windowTitle()), 0, QSizePolicy::Fixed, QSizePolicy::Fixed),
                  grid->rowCount(), 0, 1, grid->columnCount());
}

void roomForTitle(QMessageBox& box) {
    if (QGuiApplication::platformName().startsWith(QLatin1String("wayland"))) widenForTitle(box);
}

} // namespace pantrino
