#include "hall/frame/logic/frame_layout.h"

namespace hall::frame {

namespace {
constexpr int kDefaultTreeWidth = 240;
// Below this height in a room the tree keeps only a sliver; above it the user list gets 200.
constexpr int kShortRoomHeight = 211;
constexpr int kShortTreeRow = 30;
constexpr int kUserListRow = 200;
constexpr int kUserListGap = 11;
constexpr int kRoomTopPercent = 80;
}  // namespace

PaneSizes FrameLayout::compute(int width, int height, bool inRoom, Preferences preferences) {
    if (height <= 0) {
        height = lastHeight_;
    } else {
        lastHeight_ = height;
    }
    PaneSizes sizes;
    if (width > 0)
        sizes.leftWidth = preferences.treeWidth > 0 ? preferences.treeWidth : kDefaultTreeWidth;
    if (!inRoom) {
        sizes.leftTopHeight = height;
        sizes.rightTopHeight = height;
        return sizes;
    }
    if (preferences.userListHeight > 0) {
        sizes.leftTopHeight = height - (preferences.userListHeight + kUserListGap);
    } else if (height < kShortRoomHeight) {
        sizes.leftTopHeight = kShortTreeRow;
    } else {
        sizes.leftTopHeight = height - kUserListRow;
    }
    if (sizes.leftTopHeight < 0) sizes.leftTopHeight = 0;  // a list taller than the window
    sizes.rightTopHeight = height * kRoomTopPercent / 100;
    return sizes;
}

QRect MaximisedGeometry(const QRect& workArea) {
    // Centred on the work area: the extra pixels are the frame's edges, outside on every side.
    return QRect(workArea.topLeft() - QPoint(4, 5),
                 QSize(workArea.width() + 8, workArea.height() + 10));
}

}  // namespace hall::frame
