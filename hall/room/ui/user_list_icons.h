#pragma once
// The user lists' 16x16 icon strip, drawn by us: 0 free, 1..4 the member tiers (blue, yellow,
// red, purple diamonds), 5 seated, 6 ready, 7 playing.
#include <QIcon>
#include <QPixmap>

namespace hall::room {

// The icon at `index`; a null pixmap outside the strip. Drawn once, on first use.
const QPixmap& UserListIcon(int index);
// The same as an icon (made once: item views take icons).
const QIcon& UserListIconSet(int index);

}  // namespace hall::room
