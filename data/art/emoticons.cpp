/*
 * Draws the animated chat faces. An emoticon number is split into one of 18 expressions (number %
 * 18) and a variant (number / 18). Each of four frames is painted from a phase of 0, 0.25, 0.5 or
 * 0.75. Frame sets up the face's motion and colour, then calls Eyes, Mouth, Extras and Badge in
 * that order on the same painter, so later features lie on top; each helper sets its own pen and
 * brush. All coordinates are in the 24 px square, and DrawEmoticon collects the frames at 180 ms
 * each.
 */
#include "data/art/emoticons.h"

#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace art {
namespace {

constexpr int kFrames = 4;
// With 54 emoticons per page, this leaves three variants, 0 to 2.
constexpr int kExpressions = 18;

// The enum order is the value Frame uses: Smile is 0, Nod is 17, and number 40 gives 40 % 18 = 4,
// which is Cry.
enum Expression {
    Smile,
    Laugh,
    Wink,
    Sad,
    Cry,
    Angry,
    Surprised,
    Love,
    Cool,
    Sleepy,
    Tongue,
    Kiss,
    Confused,
    Sweat,
    Blush,
    Dizzy,
    Grin,
    Nod
};

// The page picks the colour set, and any page other than 'b' or 'c' uses the first set; the
// variant then picks within the set, modulo 3.
QColor FaceColour(char page, int variant) {
    static const QColor a[] = {QColor(255, 210, 60), QColor(255, 170, 60), QColor(170, 225, 90)};
    static const QColor b[] = {QColor(120, 190, 255), QColor(90, 220, 230), QColor(170, 150, 250)};
    static const QColor c[] = {QColor(250, 200, 40), QColor(255, 190, 120), QColor(250, 160, 190)};
    const QColor* set = page == 'b' ? b : page == 'c' ? c : a;
    return set[variant % 3];
}

// The heart starts at the bottom tip, s below c, and its two curves close at the notch half of s
// above c.
void Heart(QPainter& p, QPointF c, double s, QColor colour) {
    QPainterPath h;
    h.moveTo(c.x(), c.y() + s);
    h.cubicTo(c.x() - 2 * s, c.y() - 0.2 * s, c.x() - s, c.y() - 1.6 * s, c.x(), c.y() - 0.5 * s);
    h.cubicTo(c.x() + s, c.y() - 1.6 * s, c.x() + 2 * s, c.y() - 0.2 * s, c.x(), c.y() + s);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(h);
}

// Arcs are given in sixteenths of a degree, counted counter-clockwise from three o'clock. Start 0
// with a 180-degree span therefore draws the upper halves, and start 180 draws the lower halves.
void Eyes(QPainter& p, Expression e, double phase) {
    const QColor ink(50, 35, 20);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // l and r are the centres of the left and right eyes.
    const QPointF l(8.5, 9.5), r(15.5, 9.5);
    auto arcs = [&](int start) {
        p.setPen(QPen(ink, 1.4));
        p.setBrush(Qt::NoBrush);
        p.drawArc(QRectF(l.x() - 2, l.y() - 1.5, 4, 3.5), start * 16, 180 * 16);
        p.drawArc(QRectF(r.x() - 2, r.y() - 1.5, 4, 3.5), start * 16, 180 * 16);
    };
    switch (e) {
        case Laugh:
        case Grin:
        case Nod:
            arcs(0);
            break;
        case Sleepy:
            arcs(180);
            break;
        case Wink:
            // The left eye stays open, and the right eye is a line whose outer end lifts 1 px on
            // the last two frames.
            p.drawEllipse(l, 1.4, 1.8);
            p.setPen(QPen(ink, 1.4));
            p.drawLine(QPointF(r.x() - 2, r.y()),
                       QPointF(r.x() + 2, r.y() - (phase < 0.5 ? 0 : 1)));
            break;
        case Love:
            // Heart size follows the sine: 1.8, 2.4, 1.8 and 1.2 over the four frames, so the
            // hearts pulse.
            Heart(p, l, 1.8 + 0.6 * std::sin(phase * 2 * M_PI), QColor(230, 40, 70));
            Heart(p, r, 1.8 + 0.6 * std::sin(phase * 2 * M_PI), QColor(230, 40, 70));
            break;
        case Cool: {
            p.setBrush(QColor(20, 20, 30));
            p.drawRoundedRect(QRectF(4.5, 7.5, 6.5, 4), 1.5, 1.5);
            p.drawRoundedRect(QRectF(13, 7.5, 6.5, 4), 1.5, 1.5);
            p.drawRect(QRectF(10.5, 8, 3, 1));
            p.setBrush(Qt::white);  // glint moves across the glasses
            // The glint's x is 5.5 + 13 × phase, giving 5.5, 8.75, 12 and 15.25.
            p.drawEllipse(QPointF(5.5 + 13 * phase, 8.6), 0.9, 0.9);
            break;
        }
        case Dizzy:
            p.setPen(QPen(ink, 1));
            p.setBrush(Qt::NoBrush);
            for (QPointF c : {l, r}) {
                // The start angle turns a full circle over the loop, and each 270-degree spiral
                // leaves a gap, which makes the turning visible.
                p.drawArc(QRectF(c.x() - 2.2, c.y() - 2.2, 4.4, 4.4), int(phase * 360 * 16),
                          270 * 16);
                p.drawPoint(c);
            }
            break;
        case Angry:
            p.drawEllipse(l, 1.3, 1.5);
            p.drawEllipse(r, 1.3, 1.5);
            p.setPen(QPen(ink, 1.3));
            // The brows slope down towards the nose.
            p.drawLine(QPointF(6, 6.5), QPointF(10.5, 8));
            p.drawLine(QPointF(18, 6.5), QPointF(13.5, 8));
            break;
        case Surprised:
            p.setBrush(Qt::white);
            p.setPen(QPen(ink, 0.8));
            p.drawEllipse(l, 2.3, 2.6);
            p.drawEllipse(r, 2.3, 2.6);
            p.setBrush(ink);
            p.drawEllipse(l, 1, 1);
            p.drawEllipse(r, 1, 1);
            break;
        // Smile, Sad, Cry, Tongue, Kiss, Confused, Sweat and Blush land here with round eyes. Only
        // Smile closes them, and only on the last frame (phase 0.75).
        default: {
            const double open = (e == Smile && phase >= 0.75) ? 0.3 : 1.8;  // a blink now and then
            p.drawEllipse(l, 1.4, open);
            p.drawEllipse(r, 1.4, open);
            break;
        }
    }
}

void Mouth(QPainter& p, Expression e, double phase) {
    const QColor ink(120, 40, 30);
    p.setPen(QPen(ink, 1.4));
    p.setBrush(Qt::NoBrush);
    switch (e) {
        case Sad:
        case Cry:
            // The 20 to 160 degree span is the upper part of the ellipse, which reads as a frown;
            // the default case uses 200 to 340, the lower part, for a smile.
            p.drawArc(QRectF(8, 15, 8, 5), 20 * 16, 140 * 16);
            break;
        case Angry:
            p.drawLine(QPointF(8.5, 17), QPointF(15.5, 17));
            break;
        case Surprised: {
            // The mouth opens and closes: its radius is 1.8, about 2.65, 3.0 and about 2.65 across
            // the frames.
            double r = 1.8 + 1.2 * std::sin(phase * M_PI);
            p.setBrush(QColor(110, 30, 30));
            p.drawEllipse(QPointF(12, 17), r, r + 0.5);
            break;
        }
        case Laugh:
        case Grin:
            p.setBrush(e == Grin ? QColor(Qt::white) : QColor(150, 30, 40));
            // This fills the lower half of the ellipse, which deepens by 1 px on the last two
            // frames; Grin's white fill shows as teeth.
            p.drawChord(QRectF(6.5, 11.5, 11, 8 + (phase < 0.5 ? 0 : 1)), 180 * 16, 180 * 16);
            break;
        case Tongue:
            p.drawArc(QRectF(7.5, 12, 9, 6), 200 * 16, 140 * 16);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(240, 90, 110));
            // The tongue sways 1.5 px left and right of the centre.
            p.drawEllipse(QPointF(12 + 1.5 * std::sin(phase * 2 * M_PI), 18.5), 2, 2.2);
            break;
        case Kiss:
            // Two stacked left half-circles, open to the right.
            p.drawArc(QRectF(10, 14.5, 3, 3), 90 * 16, 180 * 16);
            p.drawArc(QRectF(10, 17, 3, 3), 90 * 16, 180 * 16);
            break;
        case Confused:
        case Sweat:
            // Two segments of different slope make a crooked mouth.
            p.drawLine(QPointF(8.5, 17), QPointF(11, 16));
            p.drawLine(QPointF(11, 16), QPointF(15.5, 17.5));
            break;
        case Sleepy:
            p.drawEllipse(QPointF(12, 17), 1.4, 1);
            break;
        default:
            p.drawArc(QRectF(7, 11, 10, 8), 200 * 16, 140 * 16);
            break;
    }
}

void Extras(QPainter& p, Expression e, double phase) {
    switch (e) {
        case Cry: {  // a tear runs down
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(80, 170, 255));
            // The tear's y runs 12, 14, 16 and 18 over the loop, then jumps back.
            p.drawEllipse(QPointF(7.5, 12 + 8 * phase), 1.3, 1.8);
            break;
        }
        case Angry:
            // Only the first two frames show the cross, so it flashes.
            if (phase < 0.5) {
                p.setPen(QPen(QColor(220, 30, 30), 1.2));
                p.drawLine(QPointF(19, 2), QPointF(21, 4));
                p.drawLine(QPointF(21, 2), QPointF(19, 4));
            }
            break;
        case Sleepy: {
            QFont f;
            f.setPixelSize(6);
            f.setBold(true);
            p.setFont(f);
            p.setPen(QColor(60, 80, 200));
            // The z rises from y 8 to 4.25 over the loop.
            p.drawText(QPointF(17, 8 - 5 * phase), QStringLiteral("z"));
            break;
        }
        case Kiss:
            // The heart drifts up and right, from (19, 9) to (20.5, 4.5).
            Heart(p, QPointF(19 + 2 * phase, 9 - 6 * phase), 1.6, QColor(240, 60, 110));
            break;
        case Confused: {
            QFont f;
            f.setPixelSize(8);
            f.setBold(true);
            p.setFont(f);
            p.setPen(QColor(90, 60, 200));
            // The question mark bobs one pixel up and down.
            p.drawText(QPointF(17.5, 7 + std::sin(phase * 2 * M_PI)), QStringLiteral("?"));
            break;
        }
        case Sweat:
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(120, 190, 255));
            p.drawEllipse(QPointF(18.5, 5 + 4 * phase), 1.4, 2);
            break;
        case Blush: {
            p.setPen(Qt::NoPen);
            // Alpha runs 150, 206, 230 and 206 over the frames, so the cheeks glow and fade.
            p.setBrush(QColor(255, 110, 120, 150 + int(80 * std::sin(phase * M_PI))));
            p.drawEllipse(QPointF(6.5, 13.5), 2.3, 1.5);
            p.drawEllipse(QPointF(17.5, 13.5), 2.3, 1.5);
            break;
        }
        default:
            break;
    }
}

// Members' pages wear their badge: a blue diamond on 'b', a small crown on 'c'.
void Badge(QPainter& p, char page) {
    p.setPen(QPen(QColor(40, 40, 60), 0.6));
    // The diamond sits in the lower right corner and the crown along the top edge; page 'a', or
    // any other value, draws neither.
    if (page == 'b') {
        p.setBrush(QColor(40, 120, 240));
        p.drawPolygon(
            QPolygonF({QPointF(20, 15.5), QPointF(23, 18.5), QPointF(20, 23), QPointF(17, 18.5)}));
    } else if (page == 'c') {
        p.setBrush(QColor(250, 200, 20));
        p.drawPolygon(
            QPolygonF({QPointF(7, 3.8), QPointF(8.5, 0.5), QPointF(10.5, 2.8), QPointF(12, 0.3),
                       QPointF(13.5, 2.8), QPointF(15.5, 0.5), QPointF(17, 3.8)}));
    }
}

QImage Frame(char page, int number, int frame) {
    // For example, number 40 gives Cry and variant 2, a wobbling face. Numbers above 53 give
    // variants 3 and up, which take a face colour modulo 3 but neither bounce nor wobble.
    const auto e = static_cast<Expression>(number % kExpressions);
    const int variant = number / kExpressions;
    const double phase = double(frame) / kFrames;
    QImage img(kEmoticonSize, kEmoticonSize, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // Variant 0 bounces, 2 wobbles, 1 keeps still; Nod always nods.
    if (variant == 0 || e == Nod) p.translate(0, -std::abs(std::sin(phase * M_PI)) * 1.5);
    if (variant == 2) {
        // Translating to the centre, rotating and translating back turns the face about (12, 12)
        // rather than about the corner, by up to 8 degrees either way.
        p.translate(12, 12);
        p.rotate(8 * std::sin(phase * 2 * M_PI));
        p.translate(-12, -12);
    }
    QColor face = FaceColour(page, variant);
    // Angry ignores the page colour and reddens, with green at 110, 120, 130 and 140 over the
    // frames.
    if (e == Angry) face = QColor(250, 110 + int(40 * phase), 70);
    // The gradient's brightest point sits up and left of the face's centre.
    QRadialGradient g(QPointF(9, 8), 13);
    g.setColorAt(0, face.lighter(125));
    g.setColorAt(1, face);
    p.setPen(QPen(face.darker(160), 1));
    p.setBrush(g);
    p.drawEllipse(QPointF(12, 12.5), 10, 10);
    Eyes(p, e, phase);
    Mouth(p, e, phase);
    Extras(p, e, phase);
    // The badge is drawn last so that it covers the face's edge.
    Badge(p, page);
    return img;
}

}  // namespace

QList<GifFrame> DrawEmoticon(char page, int number) {
    QList<GifFrame> frames;
    // Four frames at 180 ms give a 720 ms loop; page and number are not checked here.
    for (int f = 0; f < kFrames; ++f) frames.push_back({Frame(page, number, f), 180});
    return frames;
}

}  // namespace art
