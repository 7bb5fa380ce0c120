/*
 * Composes a sheet of table previews in five columns, for 2 to 6 seats, and two rows. The top row
 * shows waiting tables, with a lock and a raised hand at the first seat, and the bottom row shows
 * tables in play. Each cell is drawn in translated coordinates that are restored afterwards, with
 * avatars and shadowed seat labels placed at the spots SeatLayout returns.
 */
#include "data/art/preview.h"

#include <QPainter>

#include "data/art/avatars.h"
#include "data/art/seat_layout.h"
#include "data/art/small_pictures.h"
#include "data/art/tables.h"

namespace art {

QImage DrawPreview() {
    const int seatCounts[] = {2, 3, 4, 5, 6};
    QImage sheet(kCellSize * 5, kCellSize * 2, QImage::Format_RGB32);
    sheet.fill(QColor(0x0A, 0x47, 0x42));  // the room page's background
    QPainter p(&sheet);
    QFont font;
    font.setPixelSize(12);
    p.setFont(font);
    for (int col = 0; col < 5; ++col) {
        for (int row = 0; row < 2; ++row) {
            const int seats = seatCounts[col];
            const bool playing = row == 1;
            p.save();
            p.translate(col * kCellSize, row * kCellSize);
            p.drawImage(kTablePictureOrigin, DrawTable(seats, playing));
            const auto spots = SeatLayout(seats);
            if (!playing) {
                p.drawImage(QRect(spots[1].face.x() - 40, spots[1].face.y() + 10, 11, 12),
                            DrawLock());
            }
            for (int i = 0; i < seats; ++i) {
                // The avatar index is 1 + 17 × seat + column, so seat 2 in column 3 gets 38. The
                // largest index, 90, stays below 134, and picture 0 is never used.
                p.drawImage(spots[i].face, DrawAvatar(1 + i * 17 + col));
                if (!playing && i == 0) p.drawImage(spots[i].hand, DrawRaisedHand());
                QRect name(spots[i].name, QSize(60, 13));
                p.setPen(Qt::black);
                // The label is drawn in black first, then in white one pixel up and left, so it
                // stands out.
                p.drawText(name, Qt::TextWordWrap, QStringLiteral("玩家%1").arg(i + 1));
                p.setPen(Qt::white);
                p.drawText(name.translated(-1, -1), Qt::TextWordWrap,
                           QStringLiteral("玩家%1").arg(i + 1));
            }
            p.setPen(Qt::white);
            p.drawText(QPoint(kCellSize / 2 - 10, kCellSize - 4),
                       QStringLiteral("- %1 -").arg(col + 1));
            p.restore();
        }
    }
    return sheet;
}

}  // namespace art
