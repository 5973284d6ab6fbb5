#pragma once

#include <QMessageBox>
#include <QString>

namespace pantrino {

// The width a box needs for its title in a frame that Qt draws: the title's text, the frame's three buttons
// beside it and the frame's edges.
int titleRoom(const QString& title);

// Makes the box at least titleRoom wide, so that a narrow box's title is not cut.
void widenForTitle(QMessageBox& box);

// widenForTitle where the window's frame is drawn by Qt or by a compositor from the box's size (Wayland);
// elsewhere the desktop's frame takes the title as it is.
void roomForTitle(QMessageBox& box);

} // namespace pantrino
