/*
 * Places a window's controls for a zoom and covers what lies outside the zoomed client area.
 * Positions and fonts are computed from the layout table each time, not from what the widgets show
 * now, so going up and down through the steps adds up no rounding errors.
 */
#include "zoomed_layout.h"

#include <QApplication>
#include <QPainter>

#include "board_value.h"
#include "picture.h"
#include "toolkit/fonts.h"
#include "toolkit/twips.h"
#include "zoom_steps.h"

namespace pantrino {
namespace {

QFont zoomedFont(QFont font, int percent) {
    // Qt reports -1 for the unit a font was not set in, so only one branch applies.
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * percent / 100.0);
    else if (font.pixelSize() > 0)
        font.setPixelSize(zoomed(font.pixelSize(), percent));
    return font;
}

// A plain stretch of the window's colour over what lies beyond the client area: a decoration, as shapes are.
class Curtain : public Shape {
  public:
    Curtain(QColor colour, QWidget* parent) : Shape(colour, parent), colour_(colour) {
        setObjectName(QStringLiteral("zoomCurtain"));
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

  protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), colour_); }

  private:
    QColor colour_;
};

// The four curtains around the client area: above, below, left and right of it.
void hangCurtains(QWidget& window, QRect client, bool curtained) {
    QList<Curtain*> curtains;
    // Earlier curtains are found by name and reused; the cast needs that name to belong to
    // curtains alone.
    for (QWidget* child :
         window.findChildren<QWidget*>(QStringLiteral("zoomCurtain"), Qt::FindDirectChildrenOnly))
        curtains.append(static_cast<Curtain*>(child));
    if (!curtained) {
        for (Curtain* curtain : curtains)
            curtain->hide();
        return;
    }
    while (curtains.size() < 4)
        curtains.append(new Curtain(window.palette().color(QPalette::Window), &window));
    const QRect all = window.rect();
    // The upper and lower strips take the full width, the side strips just the client's height, so
    // none overlap. QRect's corners are inclusive: a client at top 0 gives an upper strip ending
    // at -1, which is empty and gets hidden.
    const QRect around[] = {
        QRect(QPoint(all.left(), all.top()), QPoint(all.right(), client.top() - 1)),
        QRect(QPoint(all.left(), client.bottom() + 1), QPoint(all.right(), all.bottom())),
        QRect(QPoint(all.left(), client.top()), QPoint(client.left() - 1, client.bottom())),
        QRect(QPoint(client.right() + 1, client.top()), QPoint(all.right(), client.bottom())),
    };
    for (int i = 0; i < 4; ++i) {
        curtains[i]->setGeometry(around[i]);
        curtains[i]->setVisible(!around[i].isEmpty());
        // Controls that reach past the client area must lie under the curtains.
        curtains[i]->raise();
    }
}

} // namespace

void showZoomed(QWidget& window, const WindowLayout& layout, const WindowControls& controls, int percent,
                QPoint origin, bool curtained) {
    // Set first, so that zoomPercentOf already answers with the new zoom while the controls are
    // resized.
    window.setProperty(zoomProperty, percent);
    for (const ControlRow& row : layout.controls) {
        QWidget* widget = controls.find(row.key.name);
        if (!widget) continue;
        const QRect design = twipsRect(row.left, row.top, row.width, row.height);
        const QPoint topLeft(zoomed(design.left(), percent), zoomed(design.top(), percent));
        // The end is scaled, not the width: at 125 % a control from 2 to 4 runs from 3 to 5, while
        // its width alone would round to 3 and overlap a neighbour starting at 4.
        const QPoint end(zoomed(design.left() + design.width(), percent),
                         zoomed(design.top() + design.height(), percent));
        widget->setGeometry(QRect(origin + topLeft, origin + end - QPoint(1, 1)));
        const QFont font = zoomedFont(
            row.look.fontPoints > 0 ? gameFont(row.look.fontPoints) : QApplication::font(), percent);
        // A board value fits its text to its label from a font of its own.
        if (auto* value = widget->findChild<BoardValue*>(QString(), Qt::FindDirectChildrenOnly))
            value->setDesignFont(font);
        else
            widget->setFont(font);
    }
    const QSize client = zoomedSize(twipsSize(layout.clientWidth, layout.clientHeight), percent);
    hangCurtains(window, QRect(origin, client), curtained);
}

} // namespace pantrino
