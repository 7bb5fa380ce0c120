// The user list pane offscreen: its tabs per room kind, the lists' look, the keyboard path to
// the user menu, and what the menu's choices do.
#include "hall/room/ui/user_list_pane.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "hall/room/ui/user_list_icons.h"
#include "hall/room/ui/user_list_table_view.h"
#include "hall/room/ui/user_menu_popup.h"
#include "room_fixture.h"

namespace hall::room {
namespace {

using test::MakeUser;
using test::OpenRoom;

struct RecordingActions : RoomActions {
    void seatClicked(int, int) override {}
    void ownSeatClicked(int, int) override {}
    void readyPressed() override {}
    void userCommand(UserCommand command, int32_t user) override {
        commands.push_back({command, user});
    }
    std::vector<std::pair<UserCommand, int32_t>> commands;
};

// Chooses the item with `text` in the next menu that opens; a grayed or missing item leaves the
// menu open, which is then dismissed.
void ChooseInNextMenu(const QString& text) {
    // The zero-delay timer fires on a later pass of the event loop, so callers arm it before the
    // key or click that opens the menu. The tests read the outcome right after that click returns,
    // which relies on the menu running its own event loop while this lambda acts on it.
    QTimer::singleShot(0, [text] {
        // QPointer becomes null if the menu is deleted once an action fires, so the visibility
        // check below never touches a freed menu.
        QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        // A failing ASSERT here only returns from the lambda. No item is chosen, and the test then
        // fails on the missing command or clipboard text.
        ASSERT_FALSE(menu.isNull()) << "no menu opened";
        for (QAction* action : menu->actions()) {
            if (action->text() != text) continue;
            // Making the item active and pressing Return triggers it the way a user would. A
            // grayed item ignores the Return, so the menu stays up and the Escape below closes it.
            menu->setActiveAction(action);
            QTest::keyClick(menu, Qt::Key_Return);
            break;
        }
        if (menu && menu->isVisible()) QTest::keyClick(menu, Qt::Key_Escape);
    });
}

// The fixture holds the room as the own row, 张三 (12345, tier 0) and 李四 (23456, tier 3), so the
// all-players list of a free room has three rows.
class UserListPaneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Kind 0 is a free-seated room, so both the all-players and friends tabs exist. The cases
        // in the first test show this.
        OpenRoom(room, 0, QStringLiteral("自己"));
        room.users.put(MakeUser(12345, QStringLiteral("张三"), 0, 50));
        room.users.put(MakeUser(23456, QStringLiteral("李四"), 3, 60, 4));
        // The fixed size gives the lists real geometry, which the pixel grab and the click
        // positions below depend on.
        pane.resize(420, 300);
    }
    // Selects the row of `name` in the all-players list and opens the menu from the keyboard.
    void MenuFromKeyboard(const QString& name, const QString& choice, bool menuKey) {
        // Rows are found by their shown name because the sorted order differs from the order the
        // users were put in. If the name is absent, no row gets selected.
        UserListTableView* list = pane.allPlayersList();
        const auto& rows = pane.presenter().allPlayersSorted();
        for (int r = 0; r < rows.rowCount(); ++r)
            if (rows.index(r, all_col::kName).data().toString() == name) list->selectRow(r);
        list->setFocus();
        // This is armed before the key click, because the click does not return until the menu has
        // closed.
        ChooseInNextMenu(choice);
        // The two keyboard routes to the context menu are the Menu key and Shift+F10. Both must
        // open the same menu.
        if (menuKey)
            QTest::keyClick(list, Qt::Key_Menu);
        else
            QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    }
    RoomModel room;
    RecordingActions actions;
    UserListPane pane{room, actions};
};

// Kinds 2, 3 and 5 show only the all-players tab with just the own row. Kinds 0 and 4 show both
// tabs, and there the two fixture users count as well.
TEST_F(UserListPaneTest, TabsFollowTheRoomKindAndSwitchTheLists) {
    struct Case {
        int kind;
        QStringList tabs;
        int rows;
    } cases[] = {{0, {"所有玩家", "我的好友"}, 3},
                 {2, {"所有玩家"}, 1},
                 {3, {"所有玩家"}, 1},
                 {5, {"所有玩家"}, 1},
                 {4, {"所有玩家", "我的好友"}, 3}};
    pane.show();
    for (const Case& c : cases) {
        // OpenRoom refills the same model for each kind. The users put in SetUp stay in it, which
        // is why the free kinds still count three rows.
        OpenRoom(room, c.kind, QStringLiteral("自己"));
        pane.rebuildUserList();
        QStringList tabs;
        for (int t = 0; t < pane.tabs()->count(); ++t) tabs << pane.tabs()->tabText(t);
        EXPECT_EQ(tabs, c.tabs) << c.kind;
        EXPECT_EQ(pane.allPlayersList()->model()->rowCount(), c.rows) << c.kind;
        // With a single tab there is no other list to switch to, so only the visibility of the
        // all-players list is checked.
        if (c.tabs.size() < 2) {
            EXPECT_TRUE(pane.allPlayersList()->isVisible()) << c.kind;
            continue;
        }
        // Changing the current tab swaps which list is visible. Each direction is checked so that
        // a one-way switch would fail.
        pane.tabs()->setCurrentIndex(1);
        EXPECT_TRUE(pane.friendsList()->isVisible());
        EXPECT_FALSE(pane.allPlayersList()->isVisible());
        pane.tabs()->setCurrentIndex(0);
        EXPECT_TRUE(pane.allPlayersList()->isVisible());
        EXPECT_FALSE(pane.friendsList()->isVisible());
    }
}

TEST_F(UserListPaneTest, ListsShowTheirColumnsColoursAndIcons) {
    pane.show();
    pane.rebuildUserList();
    UserListTableView* all = pane.allPlayersList();
    EXPECT_FALSE(all->showGrid());
    EXPECT_EQ(all->selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(all->columnWidth(all_col::kName), 90);
    // Columns whose layout width is 0 are hidden, while the member-icon column stays shown.
    EXPECT_TRUE(all->isColumnHidden(all_col::kVip));
    EXPECT_TRUE(all->isColumnHidden(all_col::kTp));
    EXPECT_FALSE(all->isColumnHidden(all_col::kVipIcon));
    // Friends columns are the all-players column indices shifted by kFriendsColumnOffset.
    EXPECT_TRUE(pane.friendsList()->isColumnHidden(all_col::kTp - kFriendsColumnOffset));
    EXPECT_EQ(all->palette().color(QPalette::Base), QColor(0xE7, 0xEF, 0xF1));
    // A fresh rebuild leaves the list sorted by the name column.
    EXPECT_EQ(all->horizontalHeader()->sortIndicatorSection(), all_col::kName);

    // Row 0 (own) on 0xC08000, the plain rows on the list's background.
    QApplication::processEvents();
    const QImage shot = all->viewport()->grab().toImage();
    // The sample point lies 80 px into the 90 px name column, so it stays inside that column.
    const int nameX = all->columnViewportPosition(all_col::kName) + 80;
    // The stored 0xC08000 paints as RGB 00 80 C0, and the stored 0xF1EFE7 paints as the palette's
    // E7 EF F1. Stored colours therefore keep red in the low byte.
    EXPECT_EQ(shot.pixelColor(nameX, all->rowViewportPosition(0) + 2), QColor(0x00, 0x80, 0xC0));
    EXPECT_EQ(shot.pixelColor(nameX, all->rowViewportPosition(2) + 2), QColor(0xE7, 0xEF, 0xF1));

    // Eight distinct 16x16 pictures.
    QList<QImage> seen;
    for (int i = 0; i < kIconCount; ++i) {
        const QImage icon = UserListIcon(i).toImage();
        EXPECT_EQ(icon.size(), QSize(16, 16)) << i;
        EXPECT_FALSE(seen.contains(icon)) << i;
        seen << icon;
    }
    // An index one past the last icon yields a null pixmap instead of an image.
    EXPECT_TRUE(UserListIcon(kIconCount).isNull());
}

TEST_F(UserListPaneTest, EveryControlIsNamedAndReachedWithTab) {
    pane.show();
    pane.rebuildUserList();
    for (QWidget* w : std::initializer_list<QWidget*>{&pane, pane.tabs(), pane.allPlayersList(),
                                                      pane.friendsList()})
        EXPECT_FALSE(w->accessibleName().isEmpty()) << w->metaObject()->className();
    // Keyboard focus only lands on widgets in the active window, so the pane is made active before
    // focus is set.
    QApplication::setActiveWindow(&pane);
    pane.tabs()->setFocus();
    ASSERT_TRUE(pane.tabs()->hasFocus());
    QTest::keyClick(pane.tabs(), Qt::Key_Tab);
    EXPECT_TRUE(pane.allPlayersList()->hasFocus());
    // The arrow keys switch tabs; the friends list is then next.
    pane.tabs()->setFocus();
    // Right arrow on the tab bar moves to tab 1, which shows the friends list. That is why Tab
    // then reaches the friends list rather than the hidden all-players list.
    QTest::keyClick(pane.tabs(), Qt::Key_Right);
    EXPECT_EQ(pane.tabs()->currentIndex(), 1);
    QTest::keyClick(pane.tabs(), Qt::Key_Tab);
    EXPECT_TRUE(pane.friendsList()->hasFocus());
}

TEST_F(UserListPaneTest, MenuChoicesCopyTheNameOrGoToTheRoom) {
    // 张三 starts as a friend, so the same 加为好友 item sends kRemoveFriend for him but kAddFriend for
    // 李四.
    room.friends.replace({12345});
    pane.show();
    QApplication::setActiveWindow(&pane);
    pane.rebuildUserList();
    struct Case {
        QString row, choice;
        std::optional<std::pair<UserCommand, int32_t>> command;
        QString clipboard;
    } cases[] = {
        {QStringLiteral("张三"), QStringLiteral("拷贝用户名"), {}, QStringLiteral("张三")},
        {QStringLiteral("自己"), QStringLiteral("拷贝用户名"), {}, QStringLiteral("自己")},
        {QStringLiteral("张三"),
         QStringLiteral("加为好友"),
         std::pair{UserCommand::kRemoveFriend, 12345},
         {}},
        {QStringLiteral("李四"),
         QStringLiteral("加为好友"),
         std::pair{UserCommand::kAddFriend, 23456},
         {}},
        {QStringLiteral("李四"), QStringLiteral("呼叫"), std::pair{UserCommand::kCall, 23456}, {}},
        // Grayed for oneself: nothing happens.
        {QStringLiteral("自己"), QStringLiteral("对话"), {}, {}},
    };
    // The assignment flips menuKey before each call, so the first case uses the Menu key, the next
    // Shift+F10, and so on.
    bool menuKey = false;
    for (const Case& c : cases) {
        // The clipboard is cleared so that cases which should not copy expect empty text and can
        // detect a stray copy.
        QGuiApplication::clipboard()->clear();
        actions.commands.clear();
        MenuFromKeyboard(c.row, c.choice, menuKey = !menuKey);
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.clipboard) << c.choice.toStdString();
        if (c.command) {
            ASSERT_EQ(actions.commands.size(), 1u) << c.choice.toStdString();
            EXPECT_EQ(actions.commands[0], *c.command);
        } else {
            EXPECT_TRUE(actions.commands.empty()) << c.choice.toStdString();
        }
    }
}

TEST_F(UserListPaneTest, RightButtonSelectsTheRowAndHeaderClicksSort) {
    pane.show();
    pane.rebuildUserList();
    QApplication::processEvents();
    UserListTableView* all = pane.allPlayersList();
    const auto& rows = pane.presenter().allPlayersSorted();
    // 李四 sorts into row 1 because the tier-3 group comes before the tier-0 row of 张三. Row 0 is the
    // own row.
    EXPECT_EQ(rows.index(1, all_col::kName).data().toString(), QStringLiteral("李四"));
    QWidget* viewport = all->viewport();
    const QPoint at(all->columnViewportPosition(all_col::kName) + 5,
                    all->rowViewportPosition(1) + 5);
    ChooseInNextMenu(QStringLiteral("呼叫"));
    // sendEvent delivers the context-menu event synchronously, so the menu opens and the armed
    // choice runs before the next line.
    QContextMenuEvent rightButton(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &rightButton);
    // The right click must select the row under the pointer before the menu opens, or the call
    // would go to another user.
    EXPECT_EQ(all->selectedRow(), 1);
    ASSERT_EQ(actions.commands.size(), 1u);
    EXPECT_EQ(actions.commands[0], std::pair(UserCommand::kCall, int32_t(23456)));

    // 银子 twice: descending inside the groups, and the header says so.
    QHeaderView* header = all->horizontalHeader();
    const QPoint silver(header->sectionViewportPosition(all_col::kSilver) + 5, 5);
    // The first click on 银子 sorts ascending and the second turns it to descending.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, silver);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, silver);
    EXPECT_EQ(header->sortIndicatorSection(), all_col::kSilver);
    EXPECT_EQ(header->sortIndicatorOrder(), Qt::DescendingOrder);
    QStringList names;
    for (int r = 0; r < rows.rowCount(); ++r)
        names << rows.index(r, all_col::kName).data().toString();
    // The own row stays first under any sort. The other rows keep their group order.
    EXPECT_EQ(names, QStringList({"自己", "李四", "张三"}));
}

TEST_F(UserListPaneTest, MenuWidgetMirrorsTheLayout) {
    room.own.vip = 2;
    room.blackList.replace({12345});
    const auto menuLayout = BuildUserMenu(room, 12345, UserMenuVariant::kSeat);
    ASSERT_TRUE(menuLayout);
    // With no parent, the unique_ptr alone owns the menu.
    std::unique_ptr<QMenu> menu(CreateUserMenu(*menuLayout, nullptr));
    EXPECT_FALSE(menu->accessibleName().isEmpty());
    int shown = 0;
    for (QAction* action : menu->actions()) {
        if (action->isSeparator()) continue;
        // Each action's data carries the layout item id, which links the widget back to its layout
        // entry.
        const UserMenuItem* item = menuLayout->item(action->data().toInt());
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(action->text(), item->text);
        EXPECT_EQ(action->isEnabled(), !item->grayed) << item->id;
        EXPECT_EQ(action->isChecked(), item->checked) << item->id;
        ++shown;
    }
    // The count shows that every non-separator layout item became exactly one action, with none
    // dropped or doubled.
    EXPECT_EQ(shown, int(std::count_if(menuLayout->items.begin(), menuLayout->items.end(),
                                       [](const UserMenuItem& i) { return !i.isSeparator(); })));
    // User 12345 is on the blacklist, so the kBlack item is built checked.
    EXPECT_TRUE(menuLayout->item(menu_id::kBlack)->checked);
}

}  // namespace
}  // namespace hall::room
