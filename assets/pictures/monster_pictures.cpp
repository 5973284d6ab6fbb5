/*
 * Paints three scenes of monsters and ghosts, each from back to front, so that later shapes hide
 * the joins and rough ends of earlier ones. Most coordinates are fixed numbers chosen for a canvas
 * of 114 x 60 (the muck monster) or 135 x 72 (the other two); a different output size comes from
 * scaling the painter, not from passing another size. Pens and brushes stay on the painter from
 * one step to the next, so moving a step can change the colours of what follows it.
 */
#include <cmath>
#include <numbers>

#include "paint_kit.h"
#include "pictures.h"

namespace pantrino {
namespace {

struct PlacedBox {
    QRectF where;
    QColor colour;
};

// A round shape with a lumpy edge; bumps are fixed by the dice seed.
QPainterPath lumpyBlob(const QPointF& centre, qreal rx, qreal ry, int bumps, std::uint32_t seed) {
    // Points alternate between about 1.06 and 0.86 of the radius, so 9 bumps give 18 points. bumps
    // must be at least 1, since the first and last points are read below.
    Dice dice(seed);
    QPainterPath path;
    const int steps = bumps * 2;
    std::vector<QPointF> points;
    for (int i = 0; i < steps; ++i) {
        const qreal a = 2 * std::numbers::pi * i / steps;
        const qreal k = (i % 2 ? 0.86 : 1.06) + dice.between(-0.05, 0.05);
        points.emplace_back(centre.x() + std::cos(a) * rx * k, centre.y() + std::sin(a) * ry * k);
    }
    // Curves through the midpoints give soft lumps rather than a star.
    auto mid = [](QPointF a, QPointF b) { return (a + b) / 2; };
    // The points serve only as control points, and the curve passes through the midpoints between
    // them. It starts between the last and first points, which is also where the final curve ends,
    // so the outline closes without a corner.
    path.moveTo(mid(points.back(), points.front()));
    for (int i = 0; i < steps; ++i)
        path.quadTo(points[i], mid(points[i], points[(i + 1) % steps]));
    path.closeSubpath();
    return path;
}

void eye(QPainter& p, const QPointF& centre, qreal rx, qreal ry, const QColor& white, bool slit) {
    p.setPen(QPen(Qt::black, 1.2));
    p.setBrush(white);
    p.drawEllipse(centre, rx, ry);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    // A slit pupil sits dead centre, while a round one is shifted a little down and to the right,
    // away from the highlight at the upper left.
    if (slit)
        p.drawEllipse(centre, rx * 0.26, ry * 0.8);
    else
        p.drawEllipse(centre + QPointF(rx * 0.1, ry * 0.1), rx * 0.45, ry * 0.45);
    p.setBrush(Qt::white);
    p.drawEllipse(centre + QPointF(-rx * 0.35, -ry * 0.4), rx * 0.2, ry * 0.2);
}

} // namespace

void dirtMonster(QPainter& p, const QSizeF& size) {
    const qreal w = size.width(), h = size.height();
    p.fillRect(QRectF(0, 0, w, h), QColor(0xe2, 0xcc, 0x9c));
    planks(p, QRectF(0, h - 12, w, 12), Qt::Horizontal, 4, QColor(0x8c, 0x5a, 0x30));

    // Boxes on the floor end at y = 48, the top of the planks (60 - 12): 30 + 18, 36 + 12, 27 + 21
    // and 38 + 10. The two upper boxes end at 30 and 27, where the boxes beneath them begin.
    const PlacedBox boxes[] = {
        {{2, 30, 24, 18}, QColor(0xf0, 0x8c, 0x20)},  {{5, 13, 18, 17}, QColor(0x3c, 0xa8, 0x4c)},
        {{26, 36, 15, 12}, QColor(0x3c, 0x78, 0xd8)}, {{85, 27, 27, 21}, QColor(0xf0, 0xd0, 0x30)},
        {{89, 10, 20, 17}, QColor(0x8c, 0x8c, 0x28)}, {{73, 38, 13, 10}, QColor(0xe8, 0x5c, 0x9c)},
    };
    for (const PlacedBox& b : boxes)
        goodsBox(p, b.where, b.colour);

    const QColor tar(0x14, 0x10, 0x0e);
    // Muck it has smeared on the floor and flung about.
    p.setPen(Qt::NoPen);
    p.setBrush(tar);
    p.drawEllipse(QRectF(30, h - 15, 56, 8));
    Dice dice(11);
    for (int i = 0; i < 22; ++i) {
        const QPointF at(dice.between(4, w - 4), dice.between(6, h - 4));
        // Leaves out specks in the square behind the body. A skipped speck takes two numbers from
        // the dice and a drawn one three, so changing this test also moves every speck after it.
        if (std::abs(at.x() - 57) < 22 && std::abs(at.y() - 30) < 22) continue;
        const qreal r = dice.between(0.8, 1.9);
        p.setBrush(QColor(0x2a, 0x1e, 0x14));
        p.drawEllipse(at, r, r * 0.8);
    }

    outlined(p, lumpyBlob(QPointF(57, 30), 21, 18, 9, 3), tar, Qt::black, 1.0);
    // Arms of muck reaching for the goods on either side.
    p.setPen(QPen(tar, 4, Qt::SolidLine, Qt::RoundCap));
    // Drawn after the body in the same colour, so the arms merge into it with no outline between.
    // The hands at x = 27 and 87, about 3 wide each way, overlap the box edges at 26 and 89.
    p.drawLine(QPointF(38, 34), QPointF(28, 30));
    p.drawLine(QPointF(76, 32), QPointF(86, 26));
    p.setBrush(tar);
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(27, 30), 3, 2.6);
    p.drawEllipse(QPointF(87, 25), 3, 2.6);
    // Dull sheen on the top so it reads as a lump, not a hole.
    p.setBrush(QColor(0x48, 0x3e, 0x36));
    p.drawEllipse(QRectF(44, 15, 9, 4));
    p.drawEllipse(QRectF(64, 17, 5, 3));

    eye(p, QPointF(57, 27), 8, 7, QColor(0xff, 0xe0, 0x10), true);
}

void ogreAndGhosts(QPainter& p, const QSizeF& size) {
    p.fillRect(QRectF(QPointF(0, 0), size), QColor(0x58, 0xe0, 0x48));

    // The two ghosts on the left face right and the one on the right faces left, so all three look
    // at the ogre, who is centred on x = 70.
    ghost(p, QPointF(22, 22), 26, false);
    ghost(p, QPointF(30, 54), 22, false);
    ghost(p, QPointF(115, 50), 24, true);

    const QColor skin(0x1e, 0x78, 0x2a), line(0x08, 0x14, 0x08);
    const qreal pen = 2.0;
    // Legs and feet first so the body covers their tops.
    for (qreal x : {58.0, 76.0}) {
        // The legs start at y = 52 and the body reaches down to 58, which hides their tops.
        QPainterPath leg;
        leg.addRoundedRect(QRectF(x, 52, 10, 16), 3, 3);
        outlined(p, leg, skin, line, pen);
        QPainterPath foot;
        foot.addEllipse(QRectF(x - 3, 64, 16, 7));
        outlined(p, foot, skin, line, pen);
    }

    // The arm holding the club up, behind the body.
    QPainterPath arm;
    arm.moveTo(84, 34);
    arm.quadTo(96, 32, 99, 24);
    // Stroking one curve at 9 and then at 6 leaves a dark rim of (9 - 6) / 2 = 1.5 on either side,
    // so the arm looks outlined like the solid shapes. It ends at (99, 24), the point the club
    // turns about and the fist is centred on.
    p.setPen(QPen(line, 9, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arm);
    p.setPen(QPen(skin, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(arm);

    QPainterPath body;
    body.addEllipse(QRectF(50, 26, 40, 32));
    outlined(p, body, skin, line, pen);
    p.setPen(Qt::NoPen);
    p.setBrush(skin.lighter(130));
    p.drawEllipse(QRectF(58, 32, 24, 14));

    // Tiger-skin loincloth, the ogre's mark.
    QPainterPath cloth = polygonPath({{53, 47}, {87, 47}, {84, 58}, {75, 55}, {68, 60}, {61, 55}, {56, 58}});
    outlined(p, cloth, QColor(0xf4, 0xc4, 0x1c), line, pen);
    // The clip cuts the slanting stripes off at the cloth's edge, and restore() lifts it again for
    // the shapes that follow.
    p.save();
    p.setClipPath(cloth);
    p.setPen(QPen(line, 2.2, Qt::SolidLine, Qt::RoundCap));
    for (qreal x : {56.0, 63.0, 70.0, 77.0, 84.0})
        p.drawLine(QPointF(x, 47), QPointF(x + 4, 60));
    p.restore();
    // The stripes have painted over the inner half of the outline, so it is drawn again. The brush
    // must be off, as restore() brought back the yellow fill, which would cover the stripes.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(line, pen, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(cloth);

    QPainterPath otherArm;
    otherArm.moveTo(53, 36);
    otherArm.quadTo(44, 42, 45, 52);
    p.setPen(QPen(line, 9, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(otherArm);
    p.setPen(QPen(skin, 6, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(otherArm);

    // Horns, then the head over their roots.
    for (qreal side : {-1.0, 1.0}) {
        // side mirrors the horn about x = 70: the tips fall at 58 and 82.
        QPainterPath horn = polygonPath({{70 + side * 6, 10}, {70 + side * 12, 0.5}, {70 + side * 11, 12}});
        outlined(p, horn, QColor(0xf8, 0xf0, 0xc8), line, 1.5);
    }
    QPainterPath head;
    head.addEllipse(QRectF(56, 6, 28, 25));
    outlined(p, head, skin, line, pen);

    eye(p, QPointF(70, 16), 7, 6, Qt::white, false);
    p.setPen(QPen(line, 2.4, Qt::SolidLine, Qt::RoundCap));
    // The brow comes after the eye because it crosses the eye's top edge at y = 10.
    p.drawLine(QPointF(61, 9), QPointF(78, 11));
    // Grinning mouth with two fangs.
    QPainterPath mouth;
    mouth.moveTo(62, 24);
    mouth.quadTo(70, 30, 78, 24);
    mouth.closeSubpath();
    outlined(p, mouth, QColor(0x60, 0x08, 0x08), line, 1.2);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // The fang tips at y = 27.5 hang below the curved lower lip, so the fangs must be drawn after
    // the mouth.
    p.drawPolygon(QPolygonF({QPointF(64, 24.5), QPointF(66.5, 24.8), QPointF(65.2, 27.5)}));
    p.drawPolygon(QPolygonF({QPointF(73.5, 24.8), QPointF(76, 24.5), QPointF(74.8, 27.5)}));

    // The studded iron club, raised to strike.
    p.save();
    // With the origin in the fist, the club can be drawn lying flat along x. Turning it by -40
    // degrees lifts its far end, 27.5 along, to about (120, 6).
    p.translate(99, 24);
    p.rotate(-40);
    QPainterPath club;
    club.moveTo(-2, -2.5);
    club.lineTo(26, -6);
    club.quadTo(29, 0, 26, 6);
    club.lineTo(-2, 2.5);
    club.closeSubpath();
    outlined(p, club, QColor(0x50, 0x4c, 0x58), line, 1.6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xc8, 0xc4, 0xd0));
    // The rows of studs spread as the club widens: 2.5 becomes about 2.3 at x = 11 and 3.0 at x =
    // 22.
    for (qreal x : {11.0, 16.5, 22.0})
        for (qreal y : {-2.5, 2.5})
            p.drawEllipse(QPointF(x, y * (0.6 + x / 36)), 1.2, 1.2);
    p.restore();
    // The fist closes over the club.
    QPainterPath fist;
    fist.addEllipse(QPointF(99, 24), 5, 5);
    outlined(p, fist, skin, line, pen);
}

void arrowAtGhost(QPainter& p, const QSizeF& size) {
    const qreal w = size.width(), h = size.height();
    p.fillRect(QRectF(0, 0, w, h), wall);

    // The shop counter along the bottom.
    planks(p, QRectF(0, h - 16, w, 16), Qt::Vertical, 15, QColor(0x7a, 0x46, 0x20));
    p.fillRect(QRectF(0, h - 21, w, 5), QColor(0xd0, 0x98, 0x58));
    p.fillRect(QRectF(0, h - 21, w, 1), QColor(0xf0, 0xc8, 0x90));
    p.fillRect(QRectF(0, h - 16, w, 1), ink);

    ghost(p, QPointF(100, 28), 36, true);

    // Speed streaks behind the arrow show it is in flight.
    const QColor streak(0xf0, 0xb0, 0xa0);
    p.setPen(QPen(streak, 1.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(2, 24), QPointF(16, 25));
    p.drawLine(QPointF(6, 30), QPointF(18, 31));
    p.drawLine(QPointF(2, 36), QPointF(14, 37));

    p.save();
    // The arrow is drawn flat from its tail and tipped down by 2 degrees. Its point, 54 + 11 = 65
    // along, lands near (85, 32), just short of the ghost's leftmost edge at about 86.
    p.translate(20, 30);
    p.rotate(2);
    const qreal length = 54;
    p.setPen(QPen(ink, 4.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 0), QPointF(length, 0));
    p.setPen(QPen(QColor(0xf0, 0xc8, 0x78), 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(0, 0), QPointF(length, 0));
    for (qreal side : {-1.0, 1.0}) {
        QPainterPath feather = polygonPath({{-3, 0}, {-6, side * 6}, {6, side * 6}, {10, 0}});
        outlined(p, feather, Qt::white, ink, 1.2);
    }
    // The last point lies 3 ahead of the barbs, which notches the back of the head.
    QPainterPath head = polygonPath({{length - 2, -5}, {length + 11, 0}, {length - 2, 5}, {length + 1, 0}});
    outlined(p, head, QColor(0xe4, 0xe8, 0xf0), ink, 1.2);
    p.restore();
}

} // namespace pantrino
