/*
 * Tests FrameLayout::compute, which turns a window size, a room flag and pane preferences into
 * three sizes: the left column width, the tree's height and the right top pane's height. It also
 * tests MaximisedGeometry. Outside a room both tops take the full height. Inside a room the right
 * top takes 80 % and the tree takes what is left above the user list. A zero height falls back to
 * the last height computed.
 */
#include "hall/frame/logic/frame_layout.h"

#include <gtest/gtest.h>

using hall::frame::FrameLayout;
using hall::frame::PaneSizes;

// In a room the tree gets the height minus 200, or minus the list's preferred height plus 11. The
// right top gets 80 %. For example, 700 gives 500 and 560, and a preferred 300 gives 700 - 311 =
// 389.
TEST(FrameLayout, PaneSizesFollowTheRoomAndHeightRules) {
    struct Case {
        const char* what;
        int width, height;
        bool inRoom;
        FrameLayout::Preferences prefs;
        PaneSizes expected;
    };
    const Case cases[] = {
        {"lobby: both tops take the whole height", 1000, 700, false, {}, {240, 700, 700}},
        {"the tree's own width wins", 1000, 700, false, {180, 0}, {180, 700, 700}},
        {"no width, no left column", 0, 700, false, {}, {0, 700, 700}},
        {"room: user list gets 200, chat 20 %", 1000, 700, true, {}, {240, 500, 560}},
        {"room: the list's preferred height plus 11", 1000, 700, true, {0, 300}, {240, 389, 560}},
        {"room at 211: still 200 for the list", 1000, 211, true, {}, {240, 11, 168}},
        {"room below 211: the tree keeps 30", 1000, 210, true, {}, {240, 30, 168}},
        {"room, tiny window: 30 all the same", 1000, 20, true, {}, {240, 30, 16}},
        {"a list taller than the window leaves 0", 1000, 100, true, {0, 150}, {240, 0, 80}},
    };
    for (const Case& c : cases) {
        FrameLayout layout;
        // A fresh FrameLayout for each case, so no case inherits a last height from the one
        // before.
        EXPECT_EQ(layout.compute(c.width, c.height, c.inRoom, c.prefs), c.expected) << c.what;
    }
}

TEST(FrameLayout, ZeroHeightReusesTheLastOne) {
    FrameLayout layout;
    // With no earlier height, 0 is used: the tree falls back to 30 and the right top gets 80 % of
    // 0.
    EXPECT_EQ(layout.compute(1000, 0, true, {}), (PaneSizes{240, 30, 0}));  // nothing known yet
    layout.compute(1000, 600, true, {});
    // The remembered 600 is used: 600 - 200 = 400 for the tree and 80 % of 600 = 480 on the right.
    EXPECT_EQ(layout.compute(1000, 0, true, {}), (PaneSizes{240, 400, 480}));
    EXPECT_EQ(layout.compute(1000, 0, false, {}), (PaneSizes{240, 600, 600}));
    // The zero-height calls did not overwrite the remembered height.
    EXPECT_EQ(layout.lastHeight(), 600);
}

TEST(FrameLayout, MaximisedWindowIsTheWorkAreaPlusItsEdges) {
    const QRect maximised = hall::frame::MaximisedGeometry(QRect(0, 30, 1366, 738));
    // Widened by 4 on each side and raised by 5 at top and bottom: 1366 + 8 = 1374, 738 + 10 =
    // 748, from (0, 30) to (-4, 25).
    EXPECT_EQ(maximised.size(), QSize(1374, 748));
    EXPECT_EQ(maximised.topLeft(), QPoint(-4, 25));
}
