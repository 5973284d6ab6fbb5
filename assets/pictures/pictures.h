#pragma once

#include <QPainter>
#include <QSizeF>

// One function per picture; each paints the whole of a canvas of the given size.
namespace pantrino {

using Draw = void (*)(QPainter&, const QSizeF&);

// Signboards: the one vandals smashed and the one freshly repainted.
void smashedSign(QPainter& p, const QSizeF& size);
void paintedSign(QPainter& p, const QSizeF& size);

// Trouble in the shop and the fights that follow.
void dirtMonster(QPainter& p, const QSizeF& size);
void ogreAndGhosts(QPainter& p, const QSizeF& size);
void arrowAtGhost(QPainter& p, const QSizeF& size);

// The shop's own things.
void goldenSword(QPainter& p, const QSizeF& size);
void stockedShelves(QPainter& p, const QSizeF& size);
void suggestionBox(QPainter& p, const QSizeF& size);
void flavourShelves(QPainter& p, const QSizeF& size);
void mopOnFloor(QPainter& p, const QSizeF& size);

// Plain surfaces behind and around the pictures.
void pictureFrame(QPainter& p, const QSizeF& size);
void shopFront(QPainter& p, const QSizeF& size);
void greyPanel(QPainter& p, const QSizeF& size);

} // namespace pantrino
