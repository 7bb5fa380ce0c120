/*
 * Draws the 32 by 32 face pictures. Index 0 is a grey anonymous silhouette. Every other index
 * derives a Look from its number and paints, in order, the backdrop, shoulders, back hair, head,
 * front hair, eyes, mouth and accessory, so a later part covers an earlier one. Each part function
 * reads only its own Look field and the head rectangle chosen by shape. Both paths first fill the
 * whole square opaquely.
 */
#include "data/art/avatars.h"

#include <QPainter>
#include <QPainterPath>

namespace art {
namespace {

// Hair, eyes and mouth are the digits of the index in a mixed radix (7 x 5 x 4 = 140 > 134), so
// no two faces share all three; the rest varies on top of that.
struct Look {
    // Ranges: hair 0 to 6, eyes 0 to 4, mouth 0 to 3, shape 0 to 2, accessory 0 to 5.
    int hair, eyes, mouth, shape, accessory;
    QColor backdrop, skin, hairColour, accent;
};

// Works on n = index - 1. For example, index 1 gives n = 0: hair 0, eyes 0, mouth 0, shape 0 and
// accessory 3 (cap). Index 134 gives n = 133: hair 0, eyes 4 (glasses), mouth 3 (grin), shape 2
// and accessory 4 (earrings).
Look LookFor(int index) {
    static const QColor skins[] = {QColor(255, 224, 189), QColor(241, 194, 150),
                                   QColor(224, 172, 122), QColor(198, 134, 88),
                                   QColor(255, 236, 210)};
    static const QColor hairs[] = {QColor(40, 30, 26),  QColor(96, 56, 30), QColor(200, 150, 60),
                                   QColor(150, 40, 30), QColor(70, 70, 80), QColor(230, 200, 120),
                                   QColor(40, 60, 120)};
    Look l;
    int n = index - 1;
    l.hair = n % 7;
    l.eyes = (n / 7) % 5;
    l.mouth = (n / 35) % 4;
    l.shape = (n * 5 / 3) % 3;
    l.accessory = (n * 7 + 3) % 6;
    // Hue steps 47 degrees per face: n = 0 gives hue 0, n = 1 gives 47, n = 8 gives 16.
    l.backdrop = QColor::fromHsv((n * 47) % 360, 90, 235);
    // Skin index is (3n + n/7) mod 5; n = 8 gives (24 + 1) mod 5 = 0.
    l.skin = skins[(n * 3 + n / 7) % 5];
    // n = 3 gives (1 + 3) mod 7 = 4.
    l.hairColour = hairs[(n / 2 + n) % 7];
    // The accent sits 180 degrees round the hue wheel from the backdrop, so it contrasts with it.
    l.accent = QColor::fromHsv((n * 47 + 180) % 360, 200, 220);
    return l;
}

// Every head fits inside the 32 by 32 square; any shape other than 1 or 2 gets the oval.
QRectF HeadRect(int shape) {
    switch (shape) {
        case 1:
            return QRectF(8, 7, 16, 20);  // long face
        case 2:
            return QRectF(6, 8, 20, 18);  // round and wide
        default:
            return QRectF(7, 7, 18, 19);  // oval
    }
}

// Only hair styles 2, 4 and 5 draw anything behind the head.
void DrawHairBack(QPainter& p, const Look& l, const QRectF& head) {
    p.setPen(Qt::NoPen);
    p.setBrush(l.hairColour);
    if (l.hair == 2)
        p.drawRoundedRect(QRectF(head.left() - 2, head.top() + 2, head.width() + 4, 22), 6, 6);
    if (l.hair == 4) p.drawEllipse(QPointF(head.center().x(), head.top() - 1), 4.5, 4.5);  // bun
    if (l.hair == 5) p.drawEllipse(QRectF(head.right() - 1, head.top() + 8, 5, 12));       // tail
}

void DrawHairFront(QPainter& p, const Look& l, const QRectF& head) {
    p.setPen(Qt::NoPen);
    p.setBrush(l.hairColour);
    // The cap covers the top 55% of the head, widened by 1 on each side; for the oval head it is
    // 10.45 high.
    QRectF top(head.left() - 1, head.top() - 2, head.width() + 2, head.height() * 0.55);
    switch (l.hair) {
        case 0:
            break;  // bald
        case 3: {   // spiky
            QPainterPath spikes;
            spikes.moveTo(head.left() - 1, head.top() + 6);
            // Six peaks sit a tenth of the head width left of each step and 3 above the head, with
            // valleys at each step 4 below its top; for the oval head the peaks start at x = 5.2.
            for (int i = 0; i <= 5; ++i) {
                double x = head.left() + i * head.width() / 5.0;
                spikes.lineTo(x - head.width() / 10.0, head.top() - 3);
                spikes.lineTo(x, head.top() + 4);
            }
            spikes.lineTo(head.right() + 1, head.top() + 6);
            spikes.closeSubpath();
            p.drawPath(spikes);
            break;
        }
        case 6:  // side parting
            // Qt angles are in sixteenths of a degree; 0 to 180 * 16 is the upper half.
            p.drawChord(top, 0, 180 * 16);
            p.drawEllipse(QRectF(head.left() - 1, head.top() + 1, 7, 9));
            break;
        default:
            p.drawChord(top, 0, 180 * 16);
            break;
    }
}

void DrawEyes(QPainter& p, const Look& l, const QRectF& head) {
    // For the oval head, y = 7 + 19 * 0.48 = 16.12 and dx = 3.96, so the eyes sit at x = 12.04 and
    // 19.96.
    const double y = head.top() + head.height() * 0.48;
    const double dx = head.width() * 0.22;
    const QPointF left(head.center().x() - dx, y), right(head.center().x() + dx, y);
    p.setBrush(QColor(30, 30, 40));
    p.setPen(Qt::NoPen);
    switch (l.eyes) {
        case 0:  // dots
            p.drawEllipse(left, 1.5, 1.5);
            p.drawEllipse(right, 1.5, 1.5);
            break;
        case 1:  // happy arcs
            p.setPen(QPen(QColor(30, 30, 40), 1.3));
            p.setBrush(Qt::NoBrush);
            p.drawArc(QRectF(left.x() - 2, y - 1, 4, 4), 0, 180 * 16);
            p.drawArc(QRectF(right.x() - 2, y - 1, 4, 4), 0, 180 * 16);
            break;
        case 2:  // big eyes with a shine
            p.setBrush(Qt::white);
            p.drawEllipse(left, 2.5, 2.8);
            p.drawEllipse(right, 2.5, 2.8);
            p.setBrush(QColor(40, 60, 110));
            p.drawEllipse(left, 1.5, 1.8);
            p.drawEllipse(right, 1.5, 1.8);
            break;
        case 3:  // wink
            p.drawEllipse(left, 1.5, 1.6);
            p.setPen(QPen(QColor(30, 30, 40), 1.3));
            p.drawLine(QPointF(right.x() - 2, y), QPointF(right.x() + 2, y));
            break;
        default:  // glasses
            p.drawEllipse(left, 1.2, 1.2);
            p.drawEllipse(right, 1.2, 1.2);
            p.setPen(QPen(QColor(40, 40, 40), 1));
            p.setBrush(Qt::NoBrush);
            p.drawEllipse(left, 3.2, 2.8);
            p.drawEllipse(right, 3.2, 2.8);
            // The bridge runs between the inner edges of the two 3.2-wide lenses.
            p.drawLine(left + QPointF(3.2, 0), right - QPointF(3.2, 0));
            break;
    }
}

void DrawMouth(QPainter& p, const Look& l, const QRectF& head) {
    const QPointF m(head.center().x(), head.top() + head.height() * 0.74);
    p.setPen(QPen(QColor(150, 40, 40), 1.3));
    p.setBrush(Qt::NoBrush);
    switch (l.mouth) {
        case 0:
            // The arc runs from 200 to 340 degrees, the lower part of the ellipse.
            p.drawArc(QRectF(m.x() - 4, m.y() - 3, 8, 5), 200 * 16, 140 * 16);
            break;  // smile
        case 1:     // open laugh
            p.setBrush(QColor(170, 40, 50));
            // Starting at 180 degrees and sweeping 180 fills the lower half.
            p.drawChord(QRectF(m.x() - 4, m.y() - 4, 8, 7), 180 * 16, 180 * 16);
            break;
        case 2:  // small o
            p.setBrush(QColor(170, 60, 60));
            p.drawEllipse(m, 1.5, 1.8);
            break;
        default:  // grin with teeth
            p.setBrush(Qt::white);
            p.drawRoundedRect(QRectF(m.x() - 4, m.y() - 1.5, 8, 3.5), 1.5, 1.5);
            break;
    }
}

void DrawAccessory(QPainter& p, const Look& l, const QRectF& head) {
    p.setPen(Qt::NoPen);
    switch (l.accessory) {
        case 1:  // rosy cheeks
            // Semi-transparent pink so the skin shows through.
            p.setBrush(QColor(255, 130, 140, 200));
            p.drawEllipse(QPointF(head.left() + 3, head.top() + head.height() * 0.64), 2, 1.4);
            p.drawEllipse(QPointF(head.right() - 3, head.top() + head.height() * 0.64), 2, 1.4);
            break;
        case 2:  // bow
            p.setBrush(l.accent);
            // Two triangles meet at a point 6 left of the head's right edge, forming the bow.
            p.drawPolygon(QPolygonF({QPointF(head.right() - 6, head.top()),
                                     QPointF(head.right() + 2, head.top() - 4),
                                     QPointF(head.right() + 2, head.top() + 4)}));
            p.drawPolygon(QPolygonF({QPointF(head.right() - 6, head.top()),
                                     QPointF(head.right() - 14, head.top() - 4),
                                     QPointF(head.right() - 14, head.top() + 4)}));
            break;
        case 3:  // cap
            p.setBrush(l.accent);
            p.drawChord(QRectF(head.left() - 1, head.top() - 4, head.width() + 2, 12), 0, 180 * 16);
            // The brim runs from the head's centre to the right.
            p.drawRect(QRectF(head.center().x(), head.top() + 1, head.width() * 0.7, 2));
            break;
        case 4:  // earrings
            p.setBrush(QColor(240, 200, 40));
            p.drawEllipse(QPointF(head.left(), head.top() + head.height() * 0.62), 1.4, 1.4);
            p.drawEllipse(QPointF(head.right(), head.top() + head.height() * 0.62), 1.4, 1.4);
            break;
        case 5:  // headband
            p.setBrush(l.accent);
            p.drawRect(QRectF(head.left(), head.top() + 3, head.width(), 2.5));
            break;
        // Accessory 0 draws nothing.
        default:
            break;
    }
}

// Uses fixed colours and no Look.
QImage DrawAnonymous() {
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 204, 210));
    p.drawRect(QRectF(0, 0, 32, 32));  // the whole square: no transparent pixel
    p.setBrush(QColor(120, 126, 136));
    p.drawEllipse(QPointF(16, 12), 6.5, 6.5);
    p.drawChord(QRectF(5, 20, 22, 22), 0, 180 * 16);
    return img;
}

}  // namespace

QImage DrawAvatar(int index) {
    // Index 0 never reaches LookFor, so the face numbers that LookFor spreads over start at 1.
    if (index == 0) return DrawAnonymous();
    const Look l = LookFor(index);
    QImage img(32, 32, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // A vertical gradient: lighter at the top, darker at the bottom.
    QLinearGradient back(0, 0, 0, 32);
    back.setColorAt(0, l.backdrop.lighter(115));
    back.setColorAt(1, l.backdrop.darker(110));
    p.setBrush(back);
    p.drawRect(QRectF(0, 0, 32, 32));  // the whole square: no transparent pixel
    // Shoulders in the accent colour.
    p.setBrush(l.accent.darker(105));
    // The chord spans y = 25 to 33, so its lower edge is cut off by the image bottom.
    p.drawChord(QRectF(5, 25, 22, 16), 0, 180 * 16);

    const QRectF head = HeadRect(l.shape);
    DrawHairBack(p, l, head);
    p.setBrush(l.skin);
    // The outline is a darker shade of the same skin.
    p.setPen(QPen(l.skin.darker(130), 0.8));
    p.drawEllipse(head);
    // Front hair is drawn after the head so it overlaps the forehead.
    DrawHairFront(p, l, head);
    DrawEyes(p, l, head);
    DrawMouth(p, l, head);
    DrawAccessory(p, l, head);
    return img;
}

}  // namespace art
