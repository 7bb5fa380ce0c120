#pragma once
// The hall window's pane sizes: an outer splitter (left | right), the left column split into the
// tree over the user list, the right column into the web page or table view over the chat.
#include <QRect>
#include <QSize>

namespace hall::frame {

// Initial pane sizes (width x height).
inline constexpr QSize kTreePaneSize{240, 450};
inline constexpr QSize kUserListPaneSize{150, 150};
inline constexpr QSize kWebPaneSize{400, 350};
inline constexpr QSize kTableViewPaneSize{400, 200};
inline constexpr QSize kChatPaneSize{400, 250};

struct PaneSizes {
    int leftWidth = 0;       // the left column (tree and user list)
    int leftTopHeight = 0;   // the tree's row; the user list takes the rest
    int rightTopHeight = 0;  // the web page or table view; the chat pane takes the rest
    bool operator==(const PaneSizes&) const = default;
};

class FrameLayout {
  public:
    // The tree's preferred width (0: none, 240 is taken) and the user list's preferred height
    // (0: none) as the panes report them.
    struct Preferences {
        int treeWidth = 0;
        int userListHeight = 0;
    };

    // Pane sizes for a client area of width x height. A zero height reuses the last non-zero
    // one (a minimised window reports 0 and must not collapse the panes).
    PaneSizes compute(int width, int height, bool inRoom, Preferences preferences);
    int lastHeight() const { return lastHeight_; }

  private:
    int lastHeight_ = 0;
};

// The maximised window: the desktop's work area plus 8 pixels in width and 10 in height, so that
// the frame's own border falls outside the screen.
QRect MaximisedGeometry(const QRect& workArea);

}  // namespace hall::frame
