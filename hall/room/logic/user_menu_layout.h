#pragma once
// The user menu shared by the user list and the seat menu, as data: which items it shows, their
// texts, which are grayed or checked, and what choosing each one does. The widgets only show it.
// QtCore only.
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "hall/room/logic/room_model.h"
#include "hall/room/logic/room_ports.h"

namespace hall::room {

// Menu item ids (shared with the seat menu).
namespace menu_id {
inline constexpr int kSeparator = 0;
inline constexpr int kCall = 32771;
inline constexpr int kTalk = 32772;
inline constexpr int kInvite = 32773;
inline constexpr int kIdentity = 32776;  // number and name
inline constexpr int kTable = 32777;
inline constexpr int kSilver = 32778;
inline constexpr int kWinsLosses = 32779;
inline constexpr int kFriend = 32784;
inline constexpr int kBlack = 32785;
inline constexpr int kDraws = 32786;
inline constexpr int kKick = 32787;
inline constexpr int kGang = 32792;
inline constexpr int kGangPost = 32793;
inline constexpr int kCopyName = 32794;
}  // namespace menu_id

// Where the menu opens: on a user-list row, or on an occupied seat of a table.
enum class UserMenuVariant { kUserList, kSeat };

struct UserMenuItem {
    int id = menu_id::kSeparator;
    QString text;
    bool grayed = false;
    bool checked = false;
    // What choosing it does: a room command, copying the name, or nothing (information).
    std::optional<UserCommand> command;
    bool copiesName = false;

    bool isSeparator() const { return id == menu_id::kSeparator; }
};

struct UserMenuLayout {
    int32_t userNumber = 0;
    QString name;  // what "拷贝用户名" copies
    std::vector<UserMenuItem> items;

    const UserMenuItem* item(int id) const;
};

// The menu for `userNumber` (the own number or a user of the map); none when the user is not
// known or, for the seat variant, in rooms where the server seats the users.
std::optional<UserMenuLayout> BuildUserMenu(const RoomModel& room, int32_t userNumber,
                                            UserMenuVariant variant);

}  // namespace hall::room
