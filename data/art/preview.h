#pragma once
// A sheet of sample table cells (one per seat count, occupied seats, names, a raised hand and
// the lock) drawn the way the room draws them, for checking the layout by eye.
#include <QImage>

namespace art {

QImage DrawPreview();

}  // namespace art
