/*
 * Paints a table picture: chairs at the face spots from SeatLayout, a table shape for the seat
 * count centred among the chairs, and, for a running game, cards or pieces on the cloth. Spots are
 * in 150-wide cell coordinates and are moved by kTablePictureOrigin into the 132 x 132 picture, so
 * the chairs line up under the faces the room draws at the same spots. DrawTable fixes the
 * painting order: chairs, shadow, rim, cloth, board lines, then play.
 */
#include "data/art/tables.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

#include "data/art/seat_layout.h"

namespace art {
namespace {

QPolygonF RegularPolygon(QPointF centre, double radius, int sides, double startDeg) {
    QPolygonF p;
    for (int i = 0; i < sides; ++i) {
        // Vertex i sits at startDeg + 360 i / sides; with y growing downward, -90 puts the first
        // vertex straight up.
        double a = qDegreesToRadians(startDeg + 360.0 * i / sides);
        p << QPointF(centre.x() + radius * std::cos(a), centre.y() + radius * std::sin(a));
    }
    return p;
}

// Centre of the seats, in picture coordinates: the table sits in the middle of its chairs.
QPointF SeatCentre(const std::vector<SeatSpot>& spots) {
    QPointF sum;
    for (const auto& s : spots) sum += QPointF(s.face + QPoint(kFaceSize / 2, kFaceSize / 2));
    // Two seats with faces at (6, 46) and (112, 46) have face centres (22, 62) and (128, 62);
    // their average (75, 62) minus the origin (9, 3) gives (66, 59).
    return sum / double(spots.size()) - QPointF(kTablePictureOrigin);
}

void DrawChair(QPainter& p, const SeatSpot& spot) {
    QRectF r(spot.face - kTablePictureOrigin, QSizeF(kFaceSize, kFaceSize));
    // Grows the face box by 3 on every side so the chair's rim shows around the 32 x 32 face; the
    // cushion is inset 4 inside that.
    r.adjust(-3, -3, 3, 3);
    p.setPen(QPen(QColor(74, 42, 16), 1.5));
    p.setBrush(QColor(150, 92, 44));
    p.drawRoundedRect(r, 7, 7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(176, 58, 46));  // cushion
    p.drawRoundedRect(r.adjusted(4, 4, -4, -4), 5, 5);
}

QPainterPath TableShape(int seats, QPointF c) {
    QPainterPath path;
    switch (seats) {
        case 2:
            path.addRoundedRect(QRectF(c.x() - 30, c.y() - 30, 60, 60), 6, 6);
            break;
        case 3:
            path.addEllipse(c, 36, 34);
            break;
        case 5:
            // closeSubpath joins the last vertex back to the first so the rim outline is complete.
            path.addPolygon(RegularPolygon(c, 40, 5, -90));
            path.closeSubpath();
            break;
        case 6:
            path.addPolygon(RegularPolygon(c, 40, 6, -90));
            path.closeSubpath();
            break;
        default:
            // One and four seats share the 68-wide rounded square.
            path.addRoundedRect(QRectF(c.x() - 34, c.y() - 34, 68, 68), 10, 10);
            break;
    }
    return path;
}

void DrawCard(QPainter& p, QPointF at, double angle, QColor pip) {
    p.save();
    p.translate(at);
    p.rotate(angle);
    p.setPen(QPen(QColor(60, 60, 60), 0.8));
    p.setBrush(QColor(250, 250, 246));
    p.drawRoundedRect(QRectF(-6, -8, 12, 16), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(pip);
    p.drawEllipse(QPointF(0, 0), 2.6, 2.6);
    p.restore();
}

void DrawPlay(QPainter& p, int seats, QPointF c) {
    if (seats == 2) {  // pieces on the board
        const QColor sides[2] = {QColor(190, 40, 30), QColor(30, 30, 30)};
        for (int i = 0; i < 6; ++i) {
            // Six pieces in two rows of three, 20 apart, with rows 24 apart; sides[i / 3] colours
            // the first row red and the second black.
            QPointF at(c.x() - 20 + (i % 3) * 20, c.y() - 12 + (i / 3) * 24);
            p.setPen(QPen(QColor(90, 60, 20), 1));
            p.setBrush(QColor(238, 214, 160));
            p.drawEllipse(at, 6, 6);
            p.setPen(QPen(sides[i / 3], 1.6));
            p.drawEllipse(at, 3.5, 3.5);
        }
        return;
    }
    const QColor pips[4] = {QColor(200, 30, 40), QColor(20, 20, 20), QColor(220, 60, 20),
                            QColor(40, 40, 90)};
    for (int i = 0; i < seats; ++i) {
        // One card per seat, 16 from the centre in that seat's direction starting at the top,
        // turned toward it plus 10 degrees; pip colours cycle through four.
        double a = qDegreesToRadians(-90.0 + 360.0 * i / seats);
        QPointF at(c.x() + 16 * std::cos(a), c.y() + 16 * std::sin(a));
        DrawCard(p, at, 360.0 * i / seats + 10, pips[i % 4]);
    }
    // Two more cards overlap in the middle as the pile in play.
    DrawCard(p, c + QPointF(-3, 1), -12, pips[0]);
    DrawCard(p, c + QPointF(4, -1), 14, pips[1]);
}

void DrawBoardLines(QPainter& p, QPointF c) {
    p.setPen(QPen(QColor(120, 80, 30), 1));
    for (int i = 0; i <= 4; ++i) {
        // d runs -24, -12, 0, 12, 24, so five lines each way form a 4 x 4 grid 48 wide.
        double d = -24 + 12 * i;
        p.drawLine(QPointF(c.x() - 24, c.y() + d), QPointF(c.x() + 24, c.y() + d));
        p.drawLine(QPointF(c.x() + d, c.y() - 24), QPointF(c.x() + d, c.y() + 24));
    }
}

}  // namespace

QImage DrawTable(int seats, bool playing) {
    QImage img(kTablePictureSize, kTablePictureSize, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const auto spots = SeatLayout(seats);
    // Chairs go first so the table covers their inner edges.
    for (const auto& s : spots) DrawChair(p, s);

    const QPointF c = SeatCentre(spots);
    QPainterPath table = TableShape(seats, c);
    // Shadow, wooden rim, then the cloth (a board for two players).
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 30, 20, 140));
    // The shadow is the table outline moved by (2, 3), painted under the rim.
    p.drawPath(table.translated(2, 3));
    p.setBrush(QColor(122, 74, 30));
    p.setPen(QPen(QColor(70, 40, 14), 1.5));
    p.drawPath(table);
    // Scales about c by moving c to the origin, scaling and moving back, so the cloth is 84% of
    // the rim on the same centre.
    QTransform inset =
        QTransform().translate(c.x(), c.y()).scale(0.84, 0.84).translate(-c.x(), -c.y());
    QPainterPath cloth = inset.map(table);
    QRadialGradient felt(c, 40);
    // Two seats get a wooden board colour instead of green felt; playing lightens the centre
    // colour either way.
    if (seats == 2) {
        felt.setColorAt(0, playing ? QColor(246, 222, 160) : QColor(232, 204, 140));
        felt.setColorAt(1, QColor(208, 170, 100));
    } else {
        felt.setColorAt(0, playing ? QColor(70, 170, 110) : QColor(46, 130, 84));
        felt.setColorAt(1, playing ? QColor(30, 110, 70) : QColor(24, 88, 56));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(felt);
    p.drawPath(cloth);
    if (seats == 2) DrawBoardLines(p, c);
    if (playing) DrawPlay(p, seats, c);
    return img;
}

}  // namespace art
