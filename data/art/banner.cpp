/*
 * Renders the looping login banner. Each of 12 frames paints a blue gradient sky, four tilted
 * cards bobbing across it and a veil that dims them, then the product name with a drop shadow and
 * a gold light band. Every moving quantity comes from t = frame / 12, so all motion follows the
 * frame index. DrawCard wraps DrawSuit in a transform of its own and undoes it before the next
 * card is drawn.
 */
#include "data/art/banner.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace art {
namespace {

constexpr int kFrames = 12;

// Builds the suit as one path around c, scaled by s. The heart starts at its bottom tip and its
// two curves meet at the notch above c. The spade mirrors that shape vertically and adds a
// triangular foot.
void DrawSuit(QPainter& p, QPointF c, int suit, double s) {
    QPainterPath path;
    switch (suit) {
        case 0:  // heart
            path.moveTo(c.x(), c.y() + s);
            path.cubicTo(c.x() - 2 * s, c.y() - 0.2 * s, c.x() - s, c.y() - 1.6 * s, c.x(),
                         c.y() - 0.5 * s);
            path.cubicTo(c.x() + s, c.y() - 1.6 * s, c.x() + 2 * s, c.y() - 0.2 * s, c.x(),
                         c.y() + s);
            break;
        case 1:  // diamond
            path.addPolygon(QPolygonF({c + QPointF(0, -1.4 * s), c + QPointF(s, 0),
                                       c + QPointF(0, 1.4 * s), c + QPointF(-s, 0)}));
            break;
        case 2:  // spade: an upside-down heart with a foot
            path.moveTo(c.x(), c.y() - 1.2 * s);
            path.cubicTo(c.x() - 2 * s, c.y() + 0.2 * s, c.x() - s, c.y() + 1.4 * s, c.x(),
                         c.y() + 0.4 * s);
            path.cubicTo(c.x() + s, c.y() + 1.4 * s, c.x() + 2 * s, c.y() + 0.2 * s, c.x(),
                         c.y() - 1.2 * s);
            path.addPolygon(QPolygonF({c + QPointF(0, 0.4 * s), c + QPointF(0.6 * s, 1.5 * s),
                                       c + QPointF(-0.6 * s, 1.5 * s)}));
            break;
        default:  // club
            path.addEllipse(c + QPointF(0, -0.7 * s), 0.6 * s, 0.6 * s);
            path.addEllipse(c + QPointF(-0.7 * s, 0.2 * s), 0.6 * s, 0.6 * s);
            path.addEllipse(c + QPointF(0.7 * s, 0.2 * s), 0.6 * s, 0.6 * s);
            path.addPolygon(QPolygonF({c + QPointF(0, 0), c + QPointF(0.5 * s, 1.4 * s),
                                       c + QPointF(-0.5 * s, 1.4 * s)}));
            break;
    }
    // The club's circles and stem overlap, and so do the spade's body and foot; winding fill keeps
    // those overlaps solid instead of leaving the holes the default odd-even rule would.
    path.setFillRule(Qt::WindingFill);
    p.setPen(Qt::NoPen);
    // Suits 0 and 1 are red, and 2 and above are dark.
    p.setBrush(suit < 2 ? QColor(210, 30, 40) : QColor(25, 25, 35));
    p.drawPath(path);
}

void DrawCard(QPainter& p, QPointF at, double angle, int suit) {
    // Saving first keeps this card's translation and rotation out of the next card and out of the
    // name drawn later.
    p.save();
    p.translate(at);
    p.rotate(angle);
    p.setPen(QPen(QColor(90, 90, 110), 1));
    p.setBrush(QColor(252, 252, 248));
    // The 22 by 30 card is centred on the origin, so the rotation turns it about its own middle.
    p.drawRoundedRect(QRectF(-11, -15, 22, 30), 3, 3);
    DrawSuit(p, QPointF(0, 0), suit, 5);
    p.restore();
}

QImage Frame(const QString& name, int frame) {
    const double t = double(frame) / kFrames;
    QImage img(kBannerWidth, kBannerHeight, QImage::Format_ARGB32_Premultiplied);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    QLinearGradient sky(0, 0, 0, kBannerHeight);
    sky.setColorAt(0, QColor(16, 70, 140));
    sky.setColorAt(1, QColor(8, 40, 90));
    p.fillRect(img.rect(), sky);

    // Cards drift to the right, one card width per loop, and turn gently.
    for (int i = 0; i < 4; ++i) {
        double x = 30 + i * 95 + 24 * t;
        // Each card bobs 8 px up and down, a quarter period after the card before it.
        double y = 40 + 8 * std::sin((t + i * 0.25) * 2 * M_PI);
        // The tilt works out to -14 + 14 sin(...), which stays between -28 and 0 degrees; the card
        // index also serves as its suit.
        DrawCard(p, QPointF(x, y), -14 + 28 * std::sin((t + i * 0.3) * 2 * M_PI) * 0.5, i);
    }
    p.fillRect(img.rect(), QColor(8, 40, 90, 120));  // push the cards into the background

    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(32);
    font.setBold(true);
    p.setFont(font);
    const QRectF box(0, 0, kBannerWidth, kBannerHeight);
    p.setPen(QColor(0, 20, 50));
    // This dark copy is shifted 2 px down and right and drawn first, so the bright name covers it
    // and leaves a shadow.
    p.drawText(box.translated(2, 2), Qt::AlignCenter, name);
    // The light band sweeps over the name once per loop.
    const double sweep = -80 + (kBannerWidth + 160) * t;
    // The band's centre moves from -80 at frame 0 to about 415 at frame 11 (t = 11/12), so it
    // enters and leaves outside the 380 px width. The gradient spans 60 px either side of the
    // centre, and beyond its ends the pad spread keeps the gold colour.
    QLinearGradient shine(sweep - 60, 0, sweep + 60, 0);
    shine.setColorAt(0, QColor(255, 205, 60));
    shine.setColorAt(0.5, QColor(255, 252, 220));
    shine.setColorAt(1, QColor(255, 205, 60));
    // Text is drawn with the pen, so giving the pen the gradient brush is what colours the
    // letters.
    p.setPen(QPen(QBrush(shine), 1));
    p.drawText(box, Qt::AlignCenter, name);
    return img;
}

}  // namespace

QList<GifFrame> DrawBanner(const QString& productName) {
    QList<GifFrame> frames;
    // Twelve frames at 120 ms make a 1.44 s loop. Because t stops at 11/12, the sine motions come
    // back to frame 0's pose without a duplicated frame.
    for (int f = 0; f < kFrames; ++f) frames.push_back({Frame(productName, f), 120});
    return frames;
}

}  // namespace art
