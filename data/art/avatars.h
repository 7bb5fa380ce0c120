#pragma once
// The players' face pictures: 134 small portrait cards, each different. Picture 0 is a plain
// grey figure, shown for everybody where players stay anonymous.
#include <QImage>

namespace art {

inline constexpr int kAvatarCount = 134;

// 32 x 32 card that fills its whole square (nothing in it is transparent).
QImage DrawAvatar(int index);

}  // namespace art
