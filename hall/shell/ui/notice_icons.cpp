/*
 * Paints the notice dialog's four pictures on a transparent square pixmap sized for the device
 * pixel ratio. NoticeIconPixmap checks the kind and size, prepares an antialiased painter and
 * hands it to one routine per kind. Information, question and error draw on a shared round
 * gradient badge, while warning draws its own triangle. All coordinates are fractions of the
 * logical side, so each routine serves any size.
 */
#include "hall/shell/ui/notice_icons.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

namespace {

// A round badge with a soft gradient, the base of three of the four pictures.
void DrawBadge(QPainter& p, qreal s, const QColor& light, const QColor& dark) {
    // The disc leaves a 4% margin, so half of the 3% outline still fits inside the square.
    const QRectF disc(s * 0.04, s * 0.04, s * 0.92, s * 0.92);
    // The gradient's centre sits up and left of the disc's, giving a highlight there. Its radius
    // of 0.75 just reaches the disc's far edge, about 0.744 away.
    QRadialGradient fill(disc.center() - QPointF(s * 0.18, s * 0.22), s * 0.75);
    fill.setColorAt(0.0, light);
    fill.setColorAt(1.0, dark);
    // The outline is the dark colour darkened by a further factor of 1.15.
    p.setPen(QPen(dark.darker(115), s * 0.03));
    p.setBrush(fill);
    p.drawEllipse(disc);
}

void DrawInformation(QPainter& p, qreal s) {
    DrawBadge(p, s, QColor(110, 175, 255), QColor(26, 102, 204));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // A dot above a rounded bar, both centred. For size 48 the dot has radius 3.6 and the bar is
    // 6.24 wide.
    p.drawEllipse(QPointF(s * 0.5, s * 0.29), s * 0.075, s * 0.075);
    p.drawRoundedRect(QRectF(s * 0.435, s * 0.42, s * 0.13, s * 0.36), s * 0.04, s * 0.04);
}

void DrawQuestion(QPainter& p, qreal s) {
    DrawBadge(p, s, QColor(120, 210, 200), QColor(20, 130, 140));
    QPainterPath hook;  // the question mark's curve, then its dot
    hook.moveTo(s * 0.35, s * 0.37);
    // The first curve is the hook's arc, and the second bends down to the stem's end at 0.63,
    // above the dot at 0.78.
    hook.cubicTo(s * 0.35, s * 0.16, s * 0.66, s * 0.16, s * 0.66, s * 0.36);
    hook.cubicTo(s * 0.66, s * 0.50, s * 0.50, s * 0.50, s * 0.50, s * 0.63);
    // The curve is stroked, not filled, and round caps soften its ends.
    p.setPen(QPen(Qt::white, s * 0.11, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(s * 0.5, s * 0.78), s * 0.07, s * 0.07);
}

void DrawWarning(QPainter& p, qreal s) {
    QPainterPath triangle;
    // Apex at top centre, base at 0.90 of the side; the round join softens the corners of the 5%
    // outline.
    triangle.moveTo(s * 0.5, s * 0.06);
    triangle.lineTo(s * 0.96, s * 0.90);
    triangle.lineTo(s * 0.04, s * 0.90);
    triangle.closeSubpath();
    QLinearGradient fill(0, 0, 0, s);
    fill.setColorAt(0.0, QColor(255, 214, 92));
    fill.setColorAt(1.0, QColor(235, 160, 20));
    p.setPen(QPen(QColor(190, 120, 10), s * 0.05, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(fill);
    p.drawPath(triangle);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 40, 10));
    // A bar from 0.32 to 0.64 of the side, then a dot at 0.76, form the exclamation mark.
    p.drawRoundedRect(QRectF(s * 0.445, s * 0.32, s * 0.11, s * 0.32), s * 0.04, s * 0.04);
    p.drawEllipse(QPointF(s * 0.5, s * 0.76), s * 0.065, s * 0.065);
}

void DrawError(QPainter& p, qreal s) {
    DrawBadge(p, s, QColor(255, 120, 110), QColor(200, 30, 30));
    p.setPen(QPen(Qt::white, s * 0.12, Qt::SolidLine, Qt::RoundCap));
    // Two strokes between opposite corners of the middle third form the cross.
    p.drawLine(QPointF(s * 0.33, s * 0.33), QPointF(s * 0.67, s * 0.67));
    p.drawLine(QPointF(s * 0.67, s * 0.33), QPointF(s * 0.33, s * 0.67));
}

}  // namespace

QPixmap NoticeIconPixmap(int kind, int size, qreal devicePixelRatio) {
    // Kinds outside 1..4 and non-positive sizes give a null pixmap.
    if (kind < kNoticeInformation || kind > kNoticeError || size <= 0) return {};
    // The buffer is size × ratio device pixels; at ratio 2 a 32 icon is 64 × 64, while painting
    // still uses logical coordinates.
    QPixmap pixmap(QSize(size, size) * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    // The transparent fill means only the drawn shape shows over the dialog background.
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal s = size;
    switch (kind) {
        case kNoticeInformation:
            DrawInformation(p, s);
            break;
        case kNoticeQuestion:
            DrawQuestion(p, s);
            break;
        case kNoticeWarning:
            DrawWarning(p, s);
            break;
        case kNoticeError:
            DrawError(p, s);
            break;
    }
    return pixmap;
}
