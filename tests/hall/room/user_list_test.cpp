// The user list's rows: column layouts, sort order, colours, status icons and the
// single-row updates, read back through the sorted models the pane shows.
#include <gtest/gtest.h>

#include "hall/room/logic/user_list_presenter.h"
#include "room_fixture.h"

namespace hall::room {
namespace {

using test::MakeUser;
using test::OpenRoom;

// The friends list reuses the all-players columns shifted left by kFriendsColumnOffset, so its
// name column is derived rather than fixed.
constexpr int kFriendsName = all_col::kName - kFriendsColumnOffset;

// Reads the shown text of one column row by row, in the proxy's sorted order.
QStringList Names(const UserListSortProxy& list, int nameColumn) {
    QStringList names;
    for (int r = 0; r < list.rowCount(); ++r) names << list.index(r, nameColumn).data().toString();
    return names;
}

// Colour roles are read from column 0 only, as an unsigned value in the stored byte order.
uint Colour(const QAbstractItemModel& list, int row, int role) {
    return list.index(row, 0).data(role).toUInt();
}

// Returns -1 when the name is not in the list, because QStringList::indexOf finds nothing.
int RowOf(const UserListSortProxy& list, int nameColumn, const QString& name) {
    return int(Names(list, nameColumn).indexOf(name));
}

TEST(UserListColumns, LayoutsSplitIntoTitlesAndWidths) {
    const auto all = ParseColumnLayout(kAllPlayersColumns);
    // The parsed all-players layout must give exactly kCount columns, because the all_col indices
    // address them directly.
    ASSERT_EQ(all.size(), size_t(all_col::kCount));
    EXPECT_EQ(all[0].title, QString());
    EXPECT_EQ(all[1].title, QStringLiteral(" "));  // blanks belong to the title
    EXPECT_EQ(all[2].title, QStringLiteral(" 用户名"));
    EXPECT_EQ(all[2].width, 90);
    // A width of 0 marks the columns the pane hides.
    EXPECT_EQ(all[all_col::kVip].width, 0);
    EXPECT_EQ(all[all_col::kTp].width, 0);
    const auto friends = ParseColumnLayout(kFriendsColumns);
    ASSERT_EQ(friends.size(), size_t(kFriendsColumnCount));
    EXPECT_EQ(friends[0].title, QStringLiteral("用户名"));
    EXPECT_EQ(friends[2].title, QStringLiteral("银子"));
    EXPECT_EQ(friends[2].width, 70);

    // Malformed parts never throw columns away or invent widths.
    struct Case {
        QString menuLayout;
        std::vector<std::pair<QString, int>> columns;
    } cases[] = {{"", {}},
                 {"a", {{"a", 0}}},
                 {"a,x;b,-5;c,7", {{"a", 0}, {"b", 0}, {"c", 7}}},
                 {"a,1,2;", {{"a", 0}, {"", 0}}}};
    // Parts split at ';' and fields at ','. A width that is not a non-negative number reads as 0,
    // and so does any part with more than two fields. A trailing ';' still yields one empty
    // column, while an empty string yields none.
    for (const Case& c : cases) {
        const auto parsed = ParseColumnLayout(c.menuLayout);
        ASSERT_EQ(parsed.size(), c.columns.size()) << c.menuLayout.toStdString();
        for (size_t i = 0; i < parsed.size(); ++i) {
            EXPECT_EQ(parsed[i].title, c.columns[i].first) << c.menuLayout.toStdString();
            EXPECT_EQ(parsed[i].width, c.columns[i].second) << c.menuLayout.toStdString();
        }
    }
}

class UserListTest : public ::testing::Test {
  protected:
    void SetUp() override {
        OpenRoom(room, 0, QStringLiteral("zz自己"));  // sorts last by name, shown first
        room.own.silver = 5;
        // Nine users plus the own row make ten rows. 游戏客服 (tier 4) and 游戏管理员 (tier 0) sort into
        // the staff group whatever their tier.
        for (const RoomUser& user :
             {MakeUser(1, "b", 0, 9), MakeUser(2, "a", 0, 100), MakeUser(3, "c", 0, 20),
              MakeUser(4, "v3b", 3, 7), MakeUser(5, "v3a", 3, 300), MakeUser(6, "v1", 1, 1),
              MakeUser(7, "v4", 4, 50), MakeUser(8, QStringLiteral("游戏客服"), 4, 1),
              MakeUser(9, QStringLiteral("游戏管理员"), 0, 2)})
            room.users.put(user);
    }
    RoomModel room;
    UserListPresenter list{room};
};

TEST_F(UserListTest, GroupsComeFirstAndHeaderClicksSortOnlyInsideThem) {
    const QString own = QStringLiteral("zz自己"), gm = QStringLiteral("游戏管理员"),
                  cs = QStringLiteral("游戏客服");
    struct Case {
        std::vector<int> clicks;
        QStringList expected;
    } cases[] = {
        // After a rebuild: by name inside own, staff names, VIP 4, 3, 1, none.
        {{}, {own, gm, cs, "v4", "v3a", "v3b", "v1", "a", "b", "c"}},
        // 银子 compares as numbers (9 < 20 < 100), never across groups.
        {{all_col::kSilver}, {own, cs, gm, "v4", "v3b", "v3a", "v1", "b", "c", "a"}},
        {{all_col::kSilver, all_col::kSilver},
         {own, gm, cs, "v4", "v3a", "v3b", "v1", "a", "c", "b"}},
        // A third click sorts ascending again; another column starts ascending.
        {{all_col::kSilver, all_col::kSilver, all_col::kSilver},
         {own, cs, gm, "v4", "v3b", "v3a", "v1", "b", "c", "a"}},
        {{all_col::kSilver, all_col::kSilver, all_col::kName},
         {own, gm, cs, "v4", "v3a", "v3b", "v1", "a", "b", "c"}},
        {{all_col::kName}, {own, cs, gm, "v4", "v3b", "v3a", "v1", "c", "b", "a"}},
    };
    for (const Case& c : cases) {
        // Each case starts from a rebuild, which resets the sort to ascending name. One kName
        // click therefore flips to descending (the last case), while kName after 银子 starts
        // ascending.
        list.rebuildUserList();
        for (int column : c.clicks) list.allPlayersSorted().sortByHeader(column);
        EXPECT_EQ(Names(list.allPlayersSorted(), all_col::kName), c.expected)
            << "clicks: " << c.clicks.size();
    }
}

TEST_F(UserListTest, FriendsListSortsFiguresAsNumbers) {
    // Within tier 0, sorting by 银子 gives b (9), c (20), a (100), which is a numeric order. Text
    // order would put "100" before "20". v3a stays first as the only tier-3 friend.
    room.friends.replace({1, 2, 3, 5});
    list.rebuildUserList();
    EXPECT_EQ(Names(list.friendsSorted(), kFriendsName), QStringList({"v3a", "a", "b", "c"}));
    list.friendsSorted().sortByHeader(all_col::kSilver - kFriendsColumnOffset);
    EXPECT_EQ(Names(list.friendsSorted(), kFriendsName), QStringList({"v3a", "b", "c", "a"}));
}

TEST_F(UserListTest, RowsAreColouredByClassAndMemberTierInBothLists) {
    // Only member rows are made friends here, so the own and staff rows are checked in the
    // all-players list alone.
    room.friends.replace({1, 4, 6, 7, 2});
    list.rebuildUserList();
    const auto& all = list.allPlayersSorted();
    struct Case {
        QString name;
        uint text, background;
        bool friendRow;
    } cases[] = {
        {QStringLiteral("zz自己"), 0xFFFFFF, 0xC08000, false},
        {QStringLiteral("游戏管理员"), 0x0000FF, 0xBEBEB0, false},
        {QStringLiteral("游戏客服"), 0x0000FF, 0xBEBEB0, false},
        {"v4", 0x6B026F, 0xF1EFE7, true},
        {"v3b", 0x8000FF, 0xF1EFE7, true},
        {"v1", 0xC93E00, 0xF1EFE7, true},
        {"a", 0x0B0D0E, 0xF1EFE7, true},
    };
    for (const Case& c : cases) {
        const int row = RowOf(all, all_col::kName, c.name);
        ASSERT_GE(row, 0) << c.name.toStdString();
        EXPECT_EQ(Colour(all, row, kTextColourRole), c.text) << c.name.toStdString();
        EXPECT_EQ(Colour(all, row, kBackgroundRole), c.background) << c.name.toStdString();
        if (!c.friendRow) continue;
        const int friendRow = RowOf(list.friendsSorted(), kFriendsName, c.name);
        ASSERT_GE(friendRow, 0) << c.name.toStdString();
        // The friends list shares the tier text colour. Its background is not compared here.
        EXPECT_EQ(Colour(list.friendsSorted(), friendRow, kTextColourRole), c.text);
    }
    // Staff names carry no member icon and show tier "0"; members show their tier's icon.
    const int cs = RowOf(all, all_col::kName, QStringLiteral("游戏客服"));
    EXPECT_EQ(all.index(cs, all_col::kVipIcon).data(kIconRole).toInt(), kIconFree);
    EXPECT_EQ(all.index(cs, all_col::kVip).data().toString(), QStringLiteral("0"));
    // The staff row's kTp shows "1". The tier-3 member below shows "2".
    EXPECT_EQ(all.index(cs, all_col::kTp).data().toString(), QStringLiteral("1"));
    const int v3 = RowOf(all, all_col::kName, "v3b");
    EXPECT_EQ(all.index(v3, all_col::kVipIcon).data(kIconRole).toInt(), 3);
    EXPECT_EQ(all.index(v3, all_col::kTp).data().toString(), QStringLiteral("2"));
}

TEST_F(UserListTest, FirstRowsArePaintedAsOwnAndStaffWhateverTheirStoredColours) {
    // Starting from an empty user map makes c the first row appended to an empty list, which is
    // the uncoloured case.
    room.users.clear();
    room.users.put(MakeUser(8, QStringLiteral("游戏客服"), 0, 0));
    room.users.put(MakeUser(3, "c", 3, 20));
    room.users.put(MakeUser(4, "d", 3, 20));
    // Rows appended one by one: the first one of an empty list is not coloured, neither are
    // the own row and the staff name (which sorts in by group).
    for (int32_t number : {3, int(room.own.number), 8}) list.addOrUpdateUserRow(number);
    const auto& all = list.allPlayersSorted();
    ASSERT_EQ(Names(all, all_col::kName),
              QStringList({QStringLiteral("zz自己"), QStringLiteral("游戏客服"), "c"}));
    // The source row of the own user keeps the plain background. The own colours come only from
    // the sorted view, which paints by row identity and not by stored values.
    const int ownSource = list.allPlayers().findUser(room.own.number);
    EXPECT_EQ(list.allPlayers().row(ownSource).background, kListBackground);
    EXPECT_EQ(Colour(all, 0, kTextColourRole), kOwnRowText);
    EXPECT_EQ(Colour(all, 0, kBackgroundRole), kOwnRowBackground);
    EXPECT_EQ(Colour(all, 1, kTextColourRole), kStaffRowText);
    EXPECT_EQ(Colour(all, 1, kBackgroundRole), kStaffRowBackground);
    // c is tier 3 but was the first row into an empty list, so it keeps the plain text colour. d
    // below shows tier 3's 0x8000FF.
    EXPECT_EQ(Colour(all, 2, kTextColourRole), kListText);
    // Once the list holds rows, an appended member is coloured by tier.
    list.addOrUpdateUserRow(4);
    // d sorts after c in the tier-3 group, so it lands in row 3 either way.
    EXPECT_EQ(Colour(all, 3, kTextColourRole), 0x8000FFu);
    // The rule is the all-players list's only.
    room.friends.replace({3});
    list.rebuildFriends();
    // When rebuilt into the friends list, c gets the plain background, which shows that the
    // own/staff painting does not apply there.
    EXPECT_EQ(Colour(list.friendsSorted(), 0, kBackgroundRole), kListBackground);
}

TEST_F(UserListTest, ServerSeatedRoomsShowOnlyTheOwnRowAndNoFriends) {
    room.friends.replace({1, 2});
    // Kinds 2, 3 and 5 are server-seated. The others are free rooms with ten rows and two friends.
    for (int kind : {0, 1, 4, 2, 3, 5}) {
        OpenRoom(room, kind, QStringLiteral("zz自己"));
        list.rebuildUserList();
        const bool free = !IsServerSeatedKind(kind);
        EXPECT_EQ(list.showsFriends(), free) << kind;
        EXPECT_EQ(list.allPlayersSorted().rowCount(), free ? 10 : 1) << kind;
        EXPECT_EQ(list.friendsSorted().rowCount(), free ? 2 : 0) << kind;
        room.users.put(MakeUser(20, "new", 0, 1));
        // In a free room, adding user 20 and removing a leaves ten rows. A server-seated room
        // ignores both and keeps only the own row.
        list.addOrUpdateUserRow(20);
        list.removeUserRows("a");
        EXPECT_EQ(list.allPlayersSorted().rowCount(), free ? 10 : 1) << kind;
        // User 20 is dropped from the model so the next kind's rebuild sees the original nine
        // users. a was only removed from the list, so the rebuild restores it.
        room.users.remove(20);
    }
}

TEST_F(UserListTest, UpdatingARowRewritesOnlyTheFiguresAndKeepsItsPlace) {
    list.rebuildUserList();
    // Sorted by 银子, b (9) comes first in the tier-0 group. An update of 99999 would move it last
    // if the rows were re-sorted.
    list.allPlayersSorted().sortByHeader(all_col::kSilver);
    auto& all = list.allPlayersSorted();
    const int before = RowOf(all, all_col::kName, "b");
    RoomUser b = *room.users.find(1);
    b.silver = 99999;  // would sort last in its group
    b.levelTitle = QStringLiteral("高手");
    b.rating = 11, b.score = 12, b.wins = 13, b.losses = 14, b.draws = 15;
    b.vip = 2;
    b.status = 3;
    room.users.put(b);
    list.addOrUpdateUserRow(1);

    EXPECT_EQ(RowOf(all, all_col::kName, "b"), before);
    QStringList shown;
    // The columns from kLevel to kTp run as level title, 银子, rating, score, wins, losses, draws,
    // tier and class.
    for (int c = all_col::kLevel; c <= all_col::kTp; ++c)
        shown << all.index(before, c).data().toString();
    EXPECT_EQ(shown, QStringList({QStringLiteral("高手"), "99999", "11", "12", "13", "14", "15",
                                  "2", "2"}));
    // The member icon, colours and class stay as the rebuild left them; the status follows.
    EXPECT_EQ(all.index(before, all_col::kVipIcon).data(kIconRole).toInt(), kIconFree);
    EXPECT_EQ(all.index(before, all_col::kStatus).data(kIconRole).toInt(), kIconReady);
    EXPECT_EQ(Colour(all, before, kTextColourRole), kListText);
    // The update rewrote the existing row and added no duplicate.
    EXPECT_EQ(all.rowCount(), 10);
}

TEST_F(UserListTest, NewUsersAreAppendedAndStaffNamesSortedIn) {
    list.rebuildUserList();
    auto& all = list.allPlayersSorted();
    room.users.put(MakeUser(30, "aa", 3, 1, 4));
    // aa is tier 3, but it is appended at the end instead of sorting into its group. Because the
    // list is not empty, it gets the tier-3 colour.
    list.addOrUpdateUserRow(30);
    ASSERT_EQ(all.rowCount(), 11);
    EXPECT_EQ(all.index(10, all_col::kName).data().toString(), QStringLiteral("aa"));
    EXPECT_EQ(Colour(all, 10, kTextColourRole), 0x8000FFu);
    EXPECT_EQ(all.index(10, all_col::kStatus).data(kIconRole).toInt(), kIconPlaying);
    EXPECT_EQ(all.index(10, all_col::kVipIcon).data(kIconRole).toInt(), 3);
    EXPECT_EQ(list.friendsSorted().rowCount(), 0);  // friends list untouched

    room.users.put(MakeUser(700003, QStringLiteral("游戏管理员"), 2, 0));
    room.users.remove(9);
    // The old 游戏管理员 row is removed by name before the staff account is added under its new number.
    // Otherwise both rows would remain.
    list.removeUserRows(QStringLiteral("游戏管理员"));
    list.addOrUpdateUserRow(700003);
    EXPECT_EQ(all.index(0, all_col::kName).data().toString(), QStringLiteral("zz自己"));
    const QStringList names = Names(all, all_col::kName);
    // Unlike a member, the new staff row is sorted into the staff group ahead of the tier groups.
    EXPECT_LT(names.indexOf(QStringLiteral("游戏管理员")), names.indexOf("v4"));
    EXPECT_EQ(all.currentColumn(), all_col::kVipIcon);
}

TEST_F(UserListTest, StatusIconsFollowTheUsersStatus) {
    struct Case {
        int status, icon;
    } cases[] = {{0, 0}, {1, 0}, {2, 5}, {3, 6}, {4, 7}, {5, 7}, {9, 5}, {-1, 5}};
    list.rebuildUserList();
    for (const Case& c : cases) {
        // Status 2 is applied first so that every case changes the icon from a known 5, not from
        // whatever the previous case left behind.
        room.users.update(1, [](RoomUser& u) { u.status = 2; });
        list.setStatusIcon(1);
        room.users.update(1, [&](RoomUser& u) { u.status = c.status; });
        list.setStatusIcon(1);
        const int row = RowOf(list.allPlayersSorted(), all_col::kName, "b");
        EXPECT_EQ(list.allPlayersSorted().index(row, all_col::kStatus).data(kIconRole).toInt(),
                  c.icon)
            << c.status;
    }
    // The own row follows the own state.
    room.own.status = 3;
    list.setStatusIcon(room.own.number);
    EXPECT_EQ(list.allPlayersSorted().index(0, all_col::kStatus).data(kIconRole).toInt(),
              kIconReady);
}

TEST_F(UserListTest, LeavingUsersLeaveBothListsAndFriendsRebuildAlone) {
    room.friends.replace({1, 2});
    list.rebuildUserList();
    // Removal goes by shown name and clears the row from both lists, so only b is left of the
    // friends.
    list.removeUserRows("a");
    EXPECT_EQ(RowOf(list.allPlayersSorted(), all_col::kName, "a"), -1);
    EXPECT_EQ(Names(list.friendsSorted(), kFriendsName), QStringList({"b"}));

    room.friends.replace({4, 6, 1});
    list.rebuildFriends();
    // The rebuilt friends list keeps the group order (tier 3, tier 1, tier 0), and the all-players
    // list is untouched with its nine rows.
    EXPECT_EQ(Names(list.friendsSorted(), kFriendsName), QStringList({"v3b", "v1", "b"}));
    EXPECT_EQ(list.allPlayersSorted().rowCount(), 9);
}

TEST_F(UserListTest, TiersOutsideTheStripNeverSortAboveTheOwnRow) {
    room.users.clear();
    // Tier 200 lies outside the icon strip. It must neither sort ahead of the own row nor pick an
    // icon, and it shows kIconFree in both lists.
    room.users.put(MakeUser(1, "odd", 200, 0));
    room.friends.replace({1});
    list.rebuildUserList();
    EXPECT_EQ(list.allPlayersSorted().index(0, all_col::kName).data().toString(),
              QStringLiteral("zz自己"));
    EXPECT_EQ(list.allPlayersSorted().index(1, all_col::kVipIcon).data(kIconRole).toInt(),
              kIconFree);
    EXPECT_EQ(list.friendsSorted().index(0, 0).data(kIconRole).toInt(), kIconFree);
}

}  // namespace
}  // namespace hall::room
