/*
 * Draws two dice in one widget. setDice stores the pair, or its absence, and repaints only when it
 * changed. paintEvent fits two square boxes into the widget and draws each die's pips from a fixed
 * 3 x 3 grid, or a dashed empty outline when no dice are set.
 */
#include "games/demo/dice_face.h"

#include <QPainter>
#include <QPainterPath>

namespace demo_game {
namespace {

// Pip positions on a 3 x 3 grid (0..2 each way) for 1..6.
const std::vector<QPoint>& Pips(int value) {
    static const std::vector<QPoint> pips[6] = {
        {{1, 1}},
        {{0, 0}, {2, 2}},
        {{0, 0}, {1, 1}, {2, 2}},
        {{0, 0}, {2, 0}, {0, 2}, {2, 2}},
        {{0, 0}, {2, 0}, {1, 1}, {0, 2}, {2, 2}},
        {{0, 0}, {2, 0}, {0, 1}, {2, 1}, {0, 2}, {2, 2}},
    };
    // Out-of-range values are clamped, so 0 draws as one pip and 9 as six.
    return pips[std::clamp(value, 1, 6) - 1];
}

void DrawDie(QPainter& p, const QRectF& box, int value) {
    p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.5));
    p.setBrush(QColor(0xFA, 0xFA, 0xF5));
    p.drawRoundedRect(box, box.width() * 0.18, box.width() * 0.18);
    p.setPen(Qt::NoPen);
    // A one gets a larger red pip; every other face uses smaller black pips.
    p.setBrush(value == 1 ? QColor(0xC0, 0x20, 0x20) : QColor(0x20, 0x20, 0x20));
    // Grid position g sits at (g + 1) quarters of the side, so pips fall at 1/4, 1/2 and 3/4 of
    // the box.
    const qreal step = box.width() / 4;
    const qreal radius = box.width() * (value == 1 ? 0.12 : 0.09);
    for (const QPoint& pip : Pips(value))
        p.drawEllipse(QPointF(box.left() + step * (pip.x() + 1), box.top() + step * (pip.y() + 1)),
                      radius, radius);
}

}  // namespace

DiceFace::DiceFace(QWidget* parent) : QWidget(parent) { setMinimumSize(72, 36); }

void DiceFace::setDice(std::optional<std::array<int, 2>> dice) {
    if (dice == dice_) return;
    dice_ = dice;
    update();
}

void DiceFace::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The side must fit the height less 2 pixels above and below, and half of the width less
    // 2-pixel edges and an 8-pixel gap; at the 96 x 48 hint this is min(44, 42) = 42.
    const qreal side = std::min(height() - 4.0, (width() - 12.0) / 2);
    // Too small to draw anything readable, so nothing is drawn.
    if (side <= 4) return;
    for (int i = 0; i < 2; ++i) {
        const QRectF box(2 + i * (side + 8), (height() - side) / 2, side, side);
        if (dice_) {
            DrawDie(p, box, (*dice_)[i]);
        } else {
            p.setPen(QPen(QColor(0xA0, 0xA0, 0xA0), 1, Qt::DashLine));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(box, side * 0.18, side * 0.18);
        }
    }
}

}  // namespace demo_game
