/*
 * Paints the small fixed-size icons with QPainter: a raised hand and a lock on transparent 12 x 18
 * images, and 16 x 16 tree pictures on white. Each function makes its own image and painter and
 * returns the image once painted. The two room pictures share DrawRoomTable and differ only in
 * cloth colour and a marker. Many coordinates end in .5 so that one-pixel outlines sit on pixel
 * centres and stay sharp under antialiasing.
 */
#include "data/art/small_pictures.h"

#include <QPainter>
#include <QPainterPath>

namespace art {
namespace {

QImage Blank(int w, int h, QColor fill = Qt::transparent) {
    // Premultiplied ARGB keeps a transparent background; the fill is needed because a new QImage's
    // pixels are not initialised.
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

// Draws the four legs first so the round cloth, drawn last, covers their inner corners.
void DrawRoomTable(QPainter& p, QColor cloth) {
    p.setPen(QPen(QColor(90, 60, 30), 1));
    p.setBrush(QColor(150, 100, 50));
    p.drawRect(QRectF(1.5, 1.5, 4, 4));
    p.drawRect(QRectF(10.5, 1.5, 4, 4));
    p.drawRect(QRectF(1.5, 10.5, 4, 4));
    p.drawRect(QRectF(10.5, 10.5, 4, 4));
    p.setBrush(cloth);
    p.drawEllipse(QRectF(3.5, 3.5, 9, 9));
}

}  // namespace

QImage DrawRaisedHand() {
    QImage img = Blank(12, 18);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor skin(255, 214, 170), edge(170, 110, 60);
    p.setPen(QPen(edge, 0.9));
    p.setBrush(skin);
    // Four fingers, the thumb, then the palm over their roots.
    for (int i = 0; i < 4; ++i)
        p.drawRoundedRect(QRectF(2.2 + i * 2.1, 1.5 + (i == 0 || i == 3) * 1.5, 2.2, 8), 1.1, 1.1);
    p.drawRoundedRect(QRectF(0.5, 7.5, 3, 5.5), 1.4, 1.4);
    // The palm gets wider rounding than the fingers so its corners blend with the thumb and finger
    // roots.
    p.drawRoundedRect(QRectF(2, 7, 8.8, 7.5), 2.5, 2.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 130, 220));  // sleeve
    // The sleeve is drawn without an outline, below the palm's lower edge.
    p.drawRect(QRectF(3, 14, 7, 3.8));
    return img;
}

QImage DrawLock() {
    QImage img = Blank(12, 18);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(110, 110, 120), 2));
    p.setBrush(Qt::NoBrush);
    // Qt measures arcs in sixteenths of a degree, so 0 to 180 * 16 is the upper half of the
    // ellipse, the shackle; the two short lines carry its ends down into the body.
    p.drawArc(QRectF(2.5, 2, 7, 10), 0, 180 * 16);
    p.drawLine(QPointF(2.5, 7), QPointF(2.5, 9));
    p.drawLine(QPointF(9.5, 7), QPointF(9.5, 9));
    p.setPen(QPen(QColor(140, 96, 10), 1));
    p.setBrush(QColor(235, 185, 40));
    // The body is drawn after the shackle and covers its lower ends.
    p.drawRoundedRect(QRectF(0.5, 8.5, 11, 9), 1.5, 1.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(80, 50, 0));
    // The keyhole is a dot with a slot below it.
    p.drawEllipse(QPointF(6, 12), 1.5, 1.5);
    p.drawRect(QRectF(5.4, 12, 1.2, 3.5));
    return img;
}

// A value outside the five cases leaves the image plain white.
QImage DrawTreePicture(TreePicture which) {
    QImage img = Blank(16, 16, Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    switch (which) {
        case TreePicture::Root: {  // a little hall with a red roof
            p.setPen(QPen(QColor(150, 30, 20), 1));
            p.setBrush(QColor(220, 60, 40));
            p.drawPolygon(QPolygonF({QPointF(1, 7.5), QPointF(8, 1.5), QPointF(15, 7.5)}));
            p.setPen(QPen(QColor(120, 90, 40), 1));
            p.setBrush(QColor(250, 220, 150));
            p.drawRect(QRectF(3.5, 7.5, 9, 7));
            p.setBrush(QColor(120, 70, 30));
            p.drawRect(QRectF(6.5, 10.5, 3, 4));
            break;
        }
        case TreePicture::Category: {  // folder
            p.setPen(QPen(QColor(170, 120, 20), 1));
            p.setBrush(QColor(250, 200, 70));
            QPainterPath folder;
            folder.moveTo(1.5, 3.5);
            folder.lineTo(6, 3.5);
            folder.lineTo(7.5, 5);
            folder.lineTo(14.5, 5);
            folder.lineTo(14.5, 13.5);
            folder.lineTo(1.5, 13.5);
            folder.closeSubpath();
            p.drawPath(folder);
            p.setBrush(QColor(255, 225, 120));
            p.drawRect(QRectF(1.5, 7, 13, 6.5));
            break;
        }
        case TreePicture::Program: {  // small window with a star
            p.setPen(QPen(QColor(40, 80, 150), 1));
            p.setBrush(QColor(230, 240, 255));
            p.drawRect(QRectF(1.5, 2.5, 13, 11));
            p.setBrush(QColor(60, 110, 200));
            p.drawRect(QRectF(1.5, 2.5, 13, 3));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(240, 160, 20));
            QPolygonF star;
            for (int i = 0; i < 10; ++i) {
                // Ten points alternate between radius 3.6 and 1.6, 36 degrees apart, starting
                // straight up at -90 degrees; they are centred at (8, 9.5), below the title bar.
                double r = i % 2 ? 1.6 : 3.6, a = -M_PI / 2 + i * M_PI / 5;
                star << QPointF(8 + r * std::cos(a), 9.5 + r * std::sin(a));
            }
            p.drawPolygon(star);
            break;
        }
        case TreePicture::Room:
            DrawRoomTable(p, QColor(60, 150, 90));
            break;
        case TreePicture::CurrentRoom:  // the room the user is in: warm cloth and a marker
            DrawRoomTable(p, QColor(240, 120, 30));
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(220, 30, 30));
            // The marker shares the cloth's centre (8, 8) and fits inside its 9-wide circle.
            p.drawEllipse(QPointF(8, 8), 2, 2);
            break;
    }
    return img;
}

}  // namespace art
