#pragma once
// Table pictures: a table for a given seat count with its chairs under the seats' faces.
#include <QImage>

namespace art {

// 132 x 132, transparent around the table. `playing` adds the cards and pieces of a running
// game and a warmer cloth, so a playing table is told apart at a glance.
QImage DrawTable(int seats, bool playing);

}  // namespace art
