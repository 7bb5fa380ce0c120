/*
 * Turns a RoomUser's figures into UserRow values and classifies users: staff names, member tiers
 * and status codes map to group keys, row classes, colours and icon indexes. All-players rows
 * start with two empty icon columns, followed by the figure texts and the row class; friend rows
 * start at the name. Every row builder ends by refreshing the GBK sort keys, which the sort proxy
 * compares for the name and level columns.
 */
#include "hall/room/logic/user_list_rows.h"

#include "hall/room/logic/user_list_columns.h"
#include "platform/gbk_text.h"

namespace hall::room {

bool IsStaffName(const QString& name) {
    // Only an exact, whole-name match with one of the two fixed names counts.
    return name == QStringLiteral("游戏管理员") || name == QStringLiteral("游戏客服");
}

std::optional<uint32_t> MemberTextColour(int vip) {
    // A tier outside 1..4 gives no colour, so callers keep the row's current text colour.
    switch (vip) {
        case 1:
            return 0xC93E00;
        case 2:
            return 0x00B3FF;
        case 3:
            return 0x8000FF;
        case 4:
            return 0x6B026F;
        default:
            return std::nullopt;
    }
}

std::optional<int> StatusIcon(int32_t status) {
    // Only codes 0..5 map to an icon; any other code gives none, and callers then leave the icon
    // unchanged.
    switch (status) {
        case 0:
        case 1:
            return kIconFree;
        case 2:
            return kIconSeated;
        case 3:
            return kIconReady;
        case 4:
        case 5:
            return kIconPlaying;
        default:
            return std::nullopt;
    }
}

QStringList FigureTexts(const RoomUser& user, int vipShown) {
    // The order of these nine texts fixes the column order from the name onward. vipShown lets
    // staff rows show 0 where friend rows show the real tier.
    return {user.name,
            user.levelTitle,
            QString::number(user.silver),
            QString::number(user.rating),
            QString::number(user.score),
            QString::number(user.wins),
            QString::number(user.losses),
            QString::number(user.draws),
            QString::number(vipShown)};
}

void RefreshSortKeys(UserRow& row, int nameColumn, int levelColumn) {
    // A missing column gives an empty text and so an empty key.
    row.nameKey = QByteArray::fromStdString(ToGbk(row.texts.value(nameColumn)));
    row.levelKey = QByteArray::fromStdString(ToGbk(row.texts.value(levelColumn)));
}

namespace {

UserRow AllPlayersRow(const RoomUser& user, int icon, int32_t group, int vipShown,
                      const QString& rowClass) {
    UserRow row;
    row.userNumber = user.number;
    row.icon = icon;
    row.groupKey = group;
    row.texts.reserve(all_col::kCount);
    // Two empty icon columns, nine figure texts and the class give 2 + 9 + 1 = 12 texts.
    row.texts << QString() << QString() << FigureTexts(user, vipShown) << rowClass;
    RefreshSortKeys(row, all_col::kName, all_col::kLevel);
    return row;
}

}  // namespace

UserRow OwnAllPlayersRow(const RoomUser& own) {
    // The own row always gets group 0, whatever its tier, but still shows its tier icon.
    return AllPlayersRow(own, MemberIcon(own.vip), kOwnGroup, own.vip, kOwnClass);
}

UserRow OtherAllPlayersRow(const RoomUser& user) {
    // A staff name gets no icon, member text "0" and group 1. A tier-3 user gets icon 3, group 6 -
    // 3 = 3 and class "2".
    if (IsStaffName(user.name))
        return AllPlayersRow(user, kNoIcon, kStaffNameGroup, 0, kStaffNameClass);
    return AllPlayersRow(user, MemberIcon(user.vip), MemberGroup(user.vip), user.vip, kOtherClass);
}

UserRow FriendRow(const RoomUser& user) {
    UserRow row;
    row.userNumber = user.number;
    // A tier of 0 gives icon 0 here, not -1; the model shows both as icon 0.
    row.icon = MemberTier(user.vip);
    row.groupKey = MemberGroup(user.vip);
    row.texts = FigureTexts(user, user.vip);
    row.texts << kOtherClass;
    RefreshSortKeys(row, all_col::kName - kFriendsColumnOffset,
                    all_col::kLevel - kFriendsColumnOffset);
    return row;
}

void ColourByMember(UserRow& row, int vip) {
    // Tier 0 keeps whatever text colour the row already has.
    if (const auto colour = MemberTextColour(vip)) row.textColour = *colour;
}

void ColourAllPlayersRow(UserRow& row, int vip) {
    // The class text decides, so a staff-named row takes the staff colours whatever its tier. A
    // row too short to hold a class falls to member colouring.
    const QString& rowClass = row.texts.value(all_col::kTp);
    if (rowClass == kOwnClass)
        row.setColours(kOwnRowText, kOwnRowBackground);
    else if (rowClass == kStaffNameClass)
        row.setColours(kStaffRowText, kStaffRowBackground);
    else
        ColourByMember(row, vip);
}

}  // namespace hall::room
