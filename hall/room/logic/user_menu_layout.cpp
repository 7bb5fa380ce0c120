/*
 * Builds the user menu as a plain list of items: information lines first, then call, talk and
 * invite, then the friend, black-list and kick toggles, then copy-name, with separators between
 * the blocks. The checked and grayed states come from the friend and black lists, whether the user
 * is the own one, staff numbers and the member tiers of both sides. Widgets show the layout and
 * use item() to find a chosen entry by id.
 */
#include "hall/room/logic/user_menu_layout.h"

#include "net/well_known_numbers.h"

namespace hall::room {

const UserMenuItem* UserMenuLayout::item(int id) const {
    // A linear scan that returns the first match or null. Separators all share id 0, so item(0)
    // returns the first separator.
    for (const UserMenuItem& entry : items)
        if (entry.id == id) return &entry;
    return nullptr;
}

namespace {

// An item without a command is an information line.
UserMenuItem Info(int id, QString text) {
    UserMenuItem item;
    item.id = id;
    item.text = std::move(text);
    return item;
}
// A default item has id kSeparator (0), which isSeparator() checks.
UserMenuItem Separator() { return {}; }
UserMenuItem Command(int id, QString text, UserCommand command) {
    UserMenuItem item = Info(id, std::move(text));
    item.command = command;
    return item;
}

// The information lines at the top: the list shows fewer of them than the seat menu.
void AddInformation(std::vector<UserMenuItem>& items, const RoomUser& user, bool own,
                    UserMenuVariant variant) {
    const QString number = QString::number(user.number);
    // The list variant shows the identity line (others only) and the table line; the seat variant
    // shows five lines of figures.
    if (variant == UserMenuVariant::kUserList) {
        if (!own)
            items.push_back(
                Info(menu_id::kIdentity, number + QStringLiteral(" (") + user.name + u')'));
        // Tables are zero-based and shown plus one, so table 4 reads as 5; a negative table gets
        // the fixed text instead.
        items.push_back(Info(menu_id::kTable, user.table < 0 ? QStringLiteral("未在游戏中")
                                                             : QStringLiteral("正在第") +
                                                                   QString::number(user.table + 1) +
                                                                   QStringLiteral("桌游戏")));
    } else {
        items.push_back(Info(menu_id::kIdentity,
                             user.name + QStringLiteral(" (") + number + QStringLiteral(") ")));
        items.push_back(Info(menu_id::kTable, QStringLiteral("桌号：") +
                                                  QString::number(user.table + 1) +
                                                  QStringLiteral("  级别：") + user.levelTitle));
        items.push_back(Info(menu_id::kSilver,
                             QStringLiteral("银子：") + QString::number(user.silver) +
                                 QStringLiteral("  等级分：") + QString::number(user.rating)));
        items.push_back(
            Info(menu_id::kWinsLosses, QStringLiteral("赢：") + QString::number(user.wins) +
                                           QStringLiteral(" 输：") + QString::number(user.losses)));
        items.push_back(Info(menu_id::kDraws, QStringLiteral("和：") + QString::number(user.draws) +
                                                  QStringLiteral(" 逃跑：") +
                                                  QString::number(user.escapes)));
    }
    // The gang lines close the information block in both variants.
    items.push_back(Info(menu_id::kGang, QStringLiteral("所属帮派：") + user.gang));
    items.push_back(Info(menu_id::kGangPost, QStringLiteral("帮中职务：") + user.gangPost));
}

}  // namespace

std::optional<UserMenuLayout> BuildUserMenu(const RoomModel& room, int32_t userNumber,
                                            UserMenuVariant variant) {
    // Seat menus are not offered in server-seated rooms.
    if (variant == UserMenuVariant::kSeat && IsServerSeatedKind(room.identity.kind))
        return std::nullopt;
    const bool own = userNumber == room.own.number;
    std::optional<RoomUser> user;
    if (own)
        user = static_cast<const RoomUser&>(room.own);
    else
        user = room.users.find(userNumber);
    if (!user) return std::nullopt;

    // These two flags set both the check marks and which command each toggle sends.
    const bool isFriend = room.friends.contains(userNumber);
    const bool isBlack = room.blackList.contains(userNumber);

    UserMenuLayout menuLayout;
    menuLayout.userNumber = userNumber;
    menuLayout.name = user->name;
    AddInformation(menuLayout.items, *user, own, variant);
    menuLayout.items.push_back(Separator());
    menuLayout.items.push_back(Command(menu_id::kCall, QStringLiteral("呼叫"), UserCommand::kCall));
    menuLayout.items.push_back(Command(menu_id::kTalk, QStringLiteral("对话"), UserCommand::kTalk));
    menuLayout.items.push_back(
        Command(menu_id::kInvite, QStringLiteral("邀请加入"), UserCommand::kInvite));
    menuLayout.items.push_back(Separator());
    // The text stays the same; when the user is already a friend, the item is checked and sends
    // the remove command instead.
    UserMenuItem friendItem =
        Command(menu_id::kFriend, QStringLiteral("加为好友"),
                isFriend ? UserCommand::kRemoveFriend : UserCommand::kAddFriend);
    friendItem.checked = isFriend;
    UserMenuItem blackItem = Command(menu_id::kBlack, QStringLiteral("列入黑名单"),
                                     isBlack ? UserCommand::kRemoveBlack : UserCommand::kAddBlack);
    blackItem.checked = isBlack;
    UserMenuItem kickItem = Command(menu_id::kKick, QStringLiteral("踢人"), UserCommand::kKick);

    if (own) {
        // Nothing to do to oneself but look and copy the name.
        friendItem.grayed = blackItem.grayed = kickItem.grayed = true;
    } else {
        // Staff numbers can't be befriended, black-listed or kicked.
        if (net::IsStaffNumber(userNumber))
            friendItem.grayed = blackItem.grayed = kickItem.grayed = true;
        const int mine = room.own.vip, theirs = user->vip;
        // Both variants need a nonzero own tier. The list then needs a tier-0 target, while the
        // seat needs a lower tier. Own 2 against target 1: grayed in the list, allowed on a seat.
        const bool mayKick = variant == UserMenuVariant::kUserList ? mine != 0 && theirs == 0
                                                                   : mine != 0 && mine > theirs;
        if (!mayKick) kickItem.grayed = true;
    }
    menuLayout.items.push_back(friendItem);
    menuLayout.items.push_back(blackItem);
    menuLayout.items.push_back(kickItem);
    menuLayout.items.push_back(Separator());
    // It has no command; copiesName tells the widget to copy the layout's name.
    UserMenuItem copy = Info(menu_id::kCopyName, QStringLiteral("拷贝用户名"));
    copy.copiesName = true;
    menuLayout.items.push_back(copy);

    if (own) {
        // For the own user, talk and invite are always grayed, and call only on a seat. Together
        // with the toggles grayed above, the own list menu leaves call and copy-name enabled.
        for (UserMenuItem& item : menuLayout.items) {
            const bool grayedForOwn =
                item.id == menu_id::kTalk || item.id == menu_id::kInvite ||
                (variant == UserMenuVariant::kSeat && item.id == menu_id::kCall);
            if (grayedForOwn) item.grayed = true;
        }
    }
    return menuLayout;
}

}  // namespace hall::room
