// The user menu as data: which items show, their texts, what is grayed or checked, and which
// command each choice gives, for the user list and for the seat.
#include <gtest/gtest.h>

#include "hall/room/logic/user_menu_layout.h"
#include "room_fixture.h"

namespace hall::room {
namespace {

using test::MakeUser;
using test::OpenRoom;
using V = UserMenuVariant;

// Number of the second listed user; the cases below expect friend, blacklist and kick grayed on
// its menu even when own VIP level is 4.
constexpr int kStaff = 700005;

class UserMenuTest : public ::testing::Test {
  protected:
    // Opens the room and lists two users: 12345 with full statistics and a gang, used by the text
    // tests, and kStaff with no silver. The cases below use number 100 for oneself.
    void SetUp() override {
        OpenRoom(room, 0);
        room.own.gang = QStringLiteral("青龙帮");
        RoomUser other = MakeUser(12345, QStringLiteral("张三"), 0, 800);
        // Table index 2 shows as table 3 in the texts checked later, so the menu counts tables
        // from one.
        other.table = 2;
        other.levelTitle = QStringLiteral("高手");
        other.rating = 40, other.wins = 3, other.losses = 4, other.draws = 5, other.escapes = 6;
        other.gang = QStringLiteral("白虎帮");
        other.gangPost = QStringLiteral("帮主");
        room.users.put(other);
        room.users.put(MakeUser(kStaff, QStringLiteral("游戏客服"), 0, 0));
    }
    // A missing menu fails the test but the test goes on with a default-constructed layout rather
    // than dereferencing an empty optional.
    UserMenuLayout Menu(int32_t number, V variant) {
        auto menuLayout = BuildUserMenu(room, number, variant);
        EXPECT_TRUE(menuLayout.has_value());
        return menuLayout.value_or(UserMenuLayout{});
    }
    // An absent item counts as a failure and as not grayed, so one missing id does not stop the
    // remaining checks.
    static bool Grayed(const UserMenuLayout& menuLayout, int id) {
        const UserMenuItem* item = menuLayout.item(id);
        EXPECT_NE(item, nullptr) << id;
        return item && item->grayed;
    }
    RoomModel room;
};

// Each row sets own and target VIP levels. The seat enables kick only when own VIP is above the
// target's, while in these rows the list enables it only for a target with VIP 0 and own VIP above
// 0. E.g. 4 vs 3 is grayed in the list but enabled on the seat; 4 vs 0 is enabled in both.
TEST_F(UserMenuTest, KickRightsDifferBetweenListAndSeat) {
    struct Case {
        int ownVip, userVip;
        bool listGrayed, seatGrayed;
    } cases[] = {{0, 0, true, true}, {1, 0, false, false}, {2, 1, true, false}, {1, 1, true, true},
                 {1, 2, true, true}, {4, 3, true, false},  {4, 0, false, false}};
    for (const Case& c : cases) {
        room.own.vip = uint8_t(c.ownVip);
        room.users.update(12345, [&](RoomUser& u) { u.vip = uint8_t(c.userVip); });
        EXPECT_EQ(Grayed(Menu(12345, V::kUserList), menu_id::kKick), c.listGrayed)
            << c.ownVip << " vs " << c.userVip;
        EXPECT_EQ(Grayed(Menu(12345, V::kSeat), menu_id::kKick), c.seatGrayed)
            << c.ownVip << " vs " << c.userVip;
    }
}

// With own VIP 4, checks exactly which of the seven acting items are grayed: none for 12345,
// friend, blacklist and kick for kStaff, and for oneself all but copy name, with call grayed on
// the seat but left enabled in the list.
TEST_F(UserMenuTest, GrayedItemsForStaffOthersAndOneself) {
    room.own.vip = 4;
    const std::vector<int> acting = {menu_id::kCall,    menu_id::kTalk,  menu_id::kInvite,
                                     menu_id::kFriend,  menu_id::kBlack, menu_id::kKick,
                                     menu_id::kCopyName};
    struct Case {
        int32_t user;
        V variant;
        std::vector<int> grayed;
    } cases[] = {
        {12345, V::kUserList, {}},
        {12345, V::kSeat, {}},
        {kStaff, V::kUserList, {menu_id::kFriend, menu_id::kBlack, menu_id::kKick}},
        {kStaff, V::kSeat, {menu_id::kFriend, menu_id::kBlack, menu_id::kKick}},
        {100,
         V::kUserList,
         {menu_id::kTalk, menu_id::kInvite, menu_id::kFriend, menu_id::kBlack, menu_id::kKick}},
        {100,
         V::kSeat,
         {menu_id::kCall, menu_id::kTalk, menu_id::kInvite, menu_id::kFriend, menu_id::kBlack,
          menu_id::kKick}},
    };
    for (const Case& c : cases) {
        const UserMenuLayout menuLayout = Menu(c.user, c.variant);
        for (int id : acting) {
            // An item is expected grayed exactly when its id is in the case's list, so every
            // acting item not listed must be enabled.
            const bool expected = std::find(c.grayed.begin(), c.grayed.end(), id) != c.grayed.end();
            EXPECT_EQ(Grayed(menuLayout, id), expected)
                << "user " << c.user << " seat " << (c.variant == V::kSeat) << " item " << id;
        }
    }
}

// The list shows identity, table and gang lines, while the seat puts the name first with a
// trailing space and splits the statistics over three lines.
TEST_F(UserMenuTest, ItemTextsOfListAndSeat) {
    const UserMenuLayout list = Menu(12345, V::kUserList);
    EXPECT_EQ(list.item(menu_id::kIdentity)->text, QStringLiteral("12345 (张三)"));
    EXPECT_EQ(list.item(menu_id::kTable)->text, QStringLiteral("正在第3桌游戏"));
    EXPECT_EQ(list.item(menu_id::kGang)->text, QStringLiteral("所属帮派：白虎帮"));
    EXPECT_EQ(list.item(menu_id::kGangPost)->text, QStringLiteral("帮中职务：帮主"));
    // These ids exist only in the seat variant; the list must leave them out, not merely gray
    // them.
    for (int removed : {menu_id::kSilver, menu_id::kWinsLosses, menu_id::kDraws})
        EXPECT_EQ(list.item(removed), nullptr) << removed;

    // For oneself the list has no identity item, takes the gang from room.own and names the menu
    // 自己 instead of the user's name.
    const UserMenuLayout ownList = Menu(100, V::kUserList);
    EXPECT_EQ(ownList.item(menu_id::kIdentity), nullptr);
    EXPECT_EQ(ownList.item(menu_id::kTable)->text, QStringLiteral("未在游戏中"));
    EXPECT_EQ(ownList.item(menu_id::kGang)->text, QStringLiteral("所属帮派：青龙帮"));
    EXPECT_EQ(ownList.name, QStringLiteral("自己"));

    const UserMenuLayout seat = Menu(12345, V::kSeat);
    const std::pair<int, QString> texts[] = {
        {menu_id::kIdentity, QStringLiteral("张三 (12345) ")},
        {menu_id::kTable, QStringLiteral("桌号：3  级别：高手")},
        {menu_id::kSilver, QStringLiteral("银子：800  等级分：40")},
        {menu_id::kWinsLosses, QStringLiteral("赢：3 输：4")},
        {menu_id::kDraws, QStringLiteral("和：5 逃跑：6")},
        {menu_id::kCall, QStringLiteral("呼叫")},
        {menu_id::kFriend, QStringLiteral("加为好友")},
        {menu_id::kBlack, QStringLiteral("列入黑名单")},
        {menu_id::kKick, QStringLiteral("踢人")},
        {menu_id::kCopyName, QStringLiteral("拷贝用户名")}};
    for (const auto& [id, text] : texts) {
        // Asserting here stops the loop before a missing item is dereferenced.
        ASSERT_NE(seat.item(id), nullptr) << id;
        EXPECT_EQ(seat.item(id)->text, text) << id;
    }
}

// In both variants the check mark follows membership and the command undoes it: a friend gets
// kRemoveFriend, a stranger kAddFriend, and likewise for the blacklist.
TEST_F(UserMenuTest, FriendAndBlackItemsAreCheckedAndUndoThemselves) {
    struct Case {
        bool isFriend, isBlack;
        UserCommand friendCommand, blackCommand;
    } cases[] = {{false, false, UserCommand::kAddFriend, UserCommand::kAddBlack},
                 {true, false, UserCommand::kRemoveFriend, UserCommand::kAddBlack},
                 {false, true, UserCommand::kAddFriend, UserCommand::kRemoveBlack}};
    for (const Case& c : cases) {
        // replace sets the whole list, so the previous row's membership is cleared before each
        // case.
        room.friends.replace(c.isFriend ? std::vector<int32_t>{12345} : std::vector<int32_t>{});
        room.blackList.replace(c.isBlack ? std::vector<int32_t>{12345} : std::vector<int32_t>{});
        for (V variant : {V::kUserList, V::kSeat}) {
            const UserMenuLayout menuLayout = Menu(12345, variant);
            EXPECT_EQ(menuLayout.item(menu_id::kFriend)->checked, c.isFriend);
            EXPECT_EQ(menuLayout.item(menu_id::kBlack)->checked, c.isBlack);
            EXPECT_EQ(menuLayout.item(menu_id::kFriend)->command, c.friendCommand);
            EXPECT_EQ(menuLayout.item(menu_id::kBlack)->command, c.blackCommand);
        }
    }
    const UserMenuLayout menuLayout = Menu(12345, V::kUserList);
    EXPECT_EQ(menuLayout.item(menu_id::kKick)->command, UserCommand::kKick);
    EXPECT_EQ(menuLayout.item(menu_id::kTalk)->command, UserCommand::kTalk);
    // Copy name acts through copiesName rather than a command, and informational lines such as the
    // table line carry no command at all.
    EXPECT_TRUE(menuLayout.item(menu_id::kCopyName)->copiesName);
    EXPECT_FALSE(menuLayout.item(menu_id::kCopyName)->command.has_value());
    EXPECT_FALSE(menuLayout.item(menu_id::kTable)->command.has_value());
}

// An unknown number gives no menu in either variant; with identity kind 2, 3 or 5 the seat menu of
// another user is withheld while one's own list menu still builds.
TEST_F(UserMenuTest, NoMenuForUnknownUsersOrSeatsTheServerFills) {
    EXPECT_FALSE(BuildUserMenu(room, 999, V::kUserList).has_value());
    EXPECT_FALSE(BuildUserMenu(room, 999, V::kSeat).has_value());
    for (int kind : {2, 3, 5}) {
        room.identity.kind = kind;
        EXPECT_FALSE(BuildUserMenu(room, 12345, V::kSeat).has_value()) << kind;
        EXPECT_TRUE(BuildUserMenu(room, 100, V::kUserList).has_value()) << kind;
    }
}

}  // namespace
}  // namespace hall::room
