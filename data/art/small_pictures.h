#pragma once
// The small pictures of the room and the lobby: raised hand, lock and the tree's pictures.
#include <QImage>

namespace art {

QImage DrawRaisedHand();  // 12 x 18, transparent around the hand
QImage DrawLock();        // 12 x 18, transparent around the lock

enum class TreePicture { Root = 0, Category = 1, Program = 2, Room = 3, CurrentRoom = 4 };
// 16 x 16 on white, the tree's background.
QImage DrawTreePicture(TreePicture which);

}  // namespace art
