/*
 * Keeps the all-players and friends models in step with the room model. A full rebuild makes every
 * row, colours it, orders it by group key, hands it over in one replaceAll reset, then has each
 * proxy sort by name. Incremental calls first look the user up, taking the own figures or the user
 * map, then patch, append or remove rows found by name or number. When showsFriends() is false, a
 * rebuild leaves only the own row and an empty friends list, updates still patch existing rows,
 * and no rows are added or removed.
 */
#include "hall/room/logic/user_list_presenter.h"

#include <algorithm>

namespace hall::room {

namespace {

// The friends table lacks the leading all-players columns, so its name column is the all-players
// one moved left by kFriendsColumnOffset.
constexpr int kFriendsName = all_col::kName - kFriendsColumnOffset;

void SortByGroup(std::vector<UserRow>& rows) {
    // A stable sort, so rows of one group keep the order the user map handed them out in.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const UserRow& a, const UserRow& b) { return a.groupKey < b.groupKey; });
}

UserRow ColouredFriendRow(const RoomUser& user) {
    // Friend rows are coloured by member tier only; they have no own or staff classes.
    UserRow row = FriendRow(user);
    ColourByMember(row, user.vip);
    return row;
}

}  // namespace

// Both models are declared before the proxies, so they exist when the proxies take them by
// reference and attach. Only the all-players list has a status column and paints its leading rows.
UserListPresenter::UserListPresenter(const RoomModel& room)
    : room_(room),
      allPlayers_(ParseColumnLayout(kAllPlayersColumns), all_col::kStatus, all_col::kName),
      friends_(ParseColumnLayout(kFriendsColumns), -1, kFriendsName),
      allSorted_(allPlayers_,
                 {all_col::kVipIcon, all_col::kStatus, all_col::kName, all_col::kLevel}, true),
      // Only the name and level title are words in the friends list; its figures sort as
      // numbers like everywhere else.
      friendsSorted_(friends_, {kFriendsName, kFriendsName + 1}, false) {}

std::optional<RoomUser> UserListPresenter::lookUp(int32_t userNumber) const {
    // The own number is checked first, so the own figures win even if the map also holds that
    // number.
    if (userNumber == room_.own.number) return static_cast<const RoomUser&>(room_.own);
    return room_.users.find(userNumber);
}

std::vector<UserRow> UserListPresenter::friendRows() const {
    std::vector<UserRow> rows;
    room_.users.forEach([&](const RoomUser& user) {
        if (room_.friends.contains(user.number)) rows.push_back(ColouredFriendRow(user));
    });
    SortByGroup(rows);
    return rows;
}

void UserListPresenter::rebuildUserList() {
    std::vector<UserRow> rows;
    // Room for every user of the map plus the own row.
    rows.reserve(size_t(room_.users.size()) + 1);
    UserRow own = OwnAllPlayersRow(room_.own);
    ColourAllPlayersRow(own, room_.own.vip);
    // A status outside the known codes leaves the row's status icon at -1.
    if (const auto icon = StatusIcon(room_.own.status)) own.statusIcon = *icon;
    rows.push_back(std::move(own));

    std::vector<UserRow> friendList;
    // Without friends, the all-players list keeps just the own row and the friends list is
    // emptied.
    if (showsFriends()) {
        room_.users.forEach([&](const RoomUser& user) {
            UserRow row = OtherAllPlayersRow(user);
            ColourAllPlayersRow(row, user.vip);
            if (const auto icon = StatusIcon(user.status)) row.statusIcon = *icon;
            rows.push_back(std::move(row));
            // The friends list is filled in the same pass, from the same users.
            if (room_.friends.contains(user.number)) friendList.push_back(ColouredFriendRow(user));
        });
        // Group keys run own 0, staff 1, then 6 - tier (2..6), so the own row comes first.
        SortByGroup(rows);
        SortByGroup(friendList);
    }
    allPlayers_.replaceAll(std::move(rows));
    friends_.replaceAll(std::move(friendList));
    // Every rebuild ends sorted by name ascending, replacing any header sort the user chose.
    allSorted_.sort(all_col::kName, Qt::AscendingOrder);
    friendsSorted_.sort(kFriendsName, Qt::AscendingOrder);
}

void UserListPresenter::rebuildFriends() {
    // Rooms without a friends list leave the friends model untouched.
    if (!showsFriends()) return;
    friends_.replaceAll(friendRows());
    friendsSorted_.sort(kFriendsName, Qt::AscendingOrder);
}

void UserListPresenter::addOrUpdateUserRow(int32_t userNumber) {
    const std::optional<RoomUser> user = lookUp(userNumber);
    if (!user) return;
    // An existing row is matched by its name text, not by number.
    const int found = allPlayers_.findName(user->name);
    if (found >= 0) {
        // Level title to member tier; the icons, name, class and place stay.
        allPlayers_.setTexts(found, all_col::kLevel, FigureTexts(*user, user->vip).mid(1));
        // The updated row is neither re-sorted nor recoloured here.
        if (showsFriends()) setStatusIcon(userNumber);
        return;
    }
    if (!showsFriends()) return;
    const bool own = userNumber == room_.own.number;
    if (own) {
        // The own row is appended uncoloured; the all-players proxy paints proxy row 0 in the own
        // colours anyway.
        allPlayers_.append(OwnAllPlayersRow(*user));
    } else if (IsStaffName(user->name)) {
        allPlayers_.append(OtherAllPlayersRow(*user));
        // Sorting, group key first, lifts the new staff row (group 1) up to just after the own
        // row; the header sort column becomes kVipIcon.
        allSorted_.sort(all_col::kVipIcon, Qt::AscendingOrder);
    } else {
        UserRow row = OtherAllPlayersRow(*user);
        // Coloured when the list will hold at least two rows.
        if (allPlayers_.rowCount() >= 1) ColourAllPlayersRow(row, user->vip);
        allPlayers_.append(std::move(row));
    }
    // The status icon is set through the number lookup once the row exists.
    setStatusIcon(userNumber);
}

void UserListPresenter::removeUserRows(const QString& name) {
    if (!showsFriends()) return;
    // findName is repeated after each removal because indexes shift. Every row carrying the name
    // goes, duplicates included.
    for (int r = allPlayers_.findName(name); r >= 0; r = allPlayers_.findName(name))
        allPlayers_.removeRowAt(r);
    for (int r = friends_.findName(name); r >= 0; r = friends_.findName(name))
        friends_.removeRowAt(r);
}

void UserListPresenter::setStatusIcon(int32_t userNumber) {
    const std::optional<RoomUser> user = lookUp(userNumber);
    if (!user) return;
    // Rows carry their user number, so a user is found whatever characters the name holds.
    const int r = allPlayers_.findUser(userNumber);
    if (r < 0) return;
    // An unknown status leaves the icon as it was.
    if (const auto icon = StatusIcon(user->status)) allPlayers_.setStatusIcon(r, *icon);
}

}  // namespace hall::room
