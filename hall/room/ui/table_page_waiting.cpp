/*
 * Draws the match room's waiting box: a ring of kDots dots in a square as tall as the widget on
 * its left, the waiting text to its right. A timer advances frame_ every kFrameMs only while the
 * box is shown, so each frame a different dot is the brightest.
 */
#include "hall/room/ui/table_page_waiting.h"

#include <QPainter>
#include <QTimer>
#include <QtMath>

namespace hall::room {
namespace {

constexpr int kDots = 8;
constexpr int kFrameMs = 120;
const QColor kBackground(0xA0, 0xB4, 0xDC);  // COLORREF 0xDCB4A0
const QString kWaitingText = QStringLiteral("正在等待分配座位…");

}  // namespace

TablePageWaiting::TablePageWaiting(QWidget* parent) : QWidget(parent), timer_(new QTimer(this)) {
    setAccessibleName(kWaitingText);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Starts at the size hint, the same size the table page gives it.
    resize(sizeHint());
    timer_->setInterval(kFrameMs);
    connect(timer_, &QTimer::timeout, this, [this] {
        frame_ = (frame_ + 1) % kDots;
        update();
    });
}

void TablePageWaiting::showEvent(QShowEvent*) { timer_->start(); }
void TablePageWaiting::hideEvent(QHideEvent*) { timer_->stop(); }

void TablePageWaiting::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), kBackground);
    p.setRenderHint(QPainter::Antialiasing);
    // At the 64-pixel height the ring is centred at (32, 32) with radius 20.
    const QPointF centre(height() / 2.0, height() / 2.0);
    const double radius = height() / 2.0 - 12;
    p.setPen(Qt::NoPen);
    for (int i = 0; i < kDots; ++i) {
        const double angle = qDegreesToRadians(360.0 * i / kDots - 90);
        // How many frames ago this dot was the brightest; alpha 255 - age * 28 falls to 59 at age
        // 7.
        const int age = (frame_ - i + kDots) % kDots;  // 0 = the brightest dot
        p.setBrush(QColor(40, 60, 120, 255 - age * 28));
        p.drawEllipse(centre + QPointF(radius * std::cos(angle), radius * std::sin(angle)), 3.5,
                      3.5);
    }
    p.setPen(QColor(30, 40, 80));
    p.drawText(QRect(height(), 0, width() - height(), height()), Qt::AlignVCenter | Qt::AlignLeft,
               kWaitingText);
}

}  // namespace hall::room
