#pragma once
// One row of a user list and the rules that fill it: group keys, row classes, colours by class
// and member tier, and the icon indexes of the list's icon strip. Colours are COLORREF values
// (0x00BBGGRR) as the rest of the hall writes them. QtCore only.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "hall/room/logic/room_model.h"

namespace hall::room {

// Icon strip: 0 free (and "no member tier"), 1..4 member tiers, 5 seated, 6 ready, 7 playing.
inline constexpr int kIconFree = 0;
inline constexpr int kIconSeated = 5;
inline constexpr int kIconReady = 6;
inline constexpr int kIconPlaying = 7;
inline constexpr int kIconCount = 8;
inline constexpr int kNoIcon = -1;  // a row icon of -1 shows icon 0

// Group keys: the own row, the centre's staff names, then 6 - member tier.
inline constexpr int32_t kOwnGroup = 0;
inline constexpr int32_t kStaffNameGroup = 1;
// A tier outside 1..4 (bad data) counts as none, so it never sorts above the own row.
constexpr int MemberTier(int vip) { return vip >= 1 && vip <= 4 ? vip : 0; }
constexpr int32_t MemberGroup(int vip) { return 6 - MemberTier(vip); }

// Row classes (the hidden TP column).
inline const QString kOwnClass = QStringLiteral("0");
inline const QString kStaffNameClass = QStringLiteral("1");
inline const QString kOtherClass = QStringLiteral("2");

inline constexpr uint32_t kListBackground = 0xF1EFE7;
inline constexpr uint32_t kListText = 0x0B0D0E;
inline constexpr uint32_t kOwnRowText = 0xFFFFFF;
inline constexpr uint32_t kOwnRowBackground = 0xC08000;
inline constexpr uint32_t kStaffRowText = 0x0000FF;
inline constexpr uint32_t kStaffRowBackground = 0xBEBEB0;

// The names under which the centre's staff appear in a room.
bool IsStaffName(const QString& name);
// Text colour of a member tier (1..4); none for 0 and anything else.
std::optional<uint32_t> MemberTextColour(int vip);
// Status icon of a user status: 0/1 free, 2 seated, 3 ready, 4/5 playing; none for others.
std::optional<int> StatusIcon(int32_t status);
// The row icon of a member tier: the tier, or -1 for none.
constexpr int MemberIcon(int vip) { return MemberTier(vip) != 0 ? vip : kNoIcon; }

struct UserRow {
    int32_t userNumber = 0;
    int icon = kNoIcon;        // column 0
    int statusIcon = kNoIcon;  // all-players column 1; -1 = not set yet
    int32_t groupKey = 0;
    QStringList texts;  // one per column
    uint32_t textColour = kListText;
    uint32_t background = kListBackground;
    // GBK bytes of the name and level texts, the order text columns sort in.
    QByteArray nameKey, levelKey;

    void setColours(uint32_t text, uint32_t back) {
        textColour = text;
        background = back;
    }
};

// The figures of a user as list texts, from the name to the member tier (8 + 1 texts).
QStringList FigureTexts(const RoomUser& user, int vipShown);

// An all-players row for the own user: group 0, class "0".
UserRow OwnAllPlayersRow(const RoomUser& own);
// An all-players row for another user: staff names in group 1 with class "1", no member icon
// and member text "0"; everybody else in 6 - tier with class "2".
UserRow OtherAllPlayersRow(const RoomUser& user);
// A friends row: icon = tier, group 6 - tier, texts from the name on, class "2".
UserRow FriendRow(const RoomUser& user);
// Colours an all-players row by its class (own, staff name, member tier).
void ColourAllPlayersRow(UserRow& row, int vip);
// Colours a row by member tier only (tier 0 keeps the list's text colour).
void ColourByMember(UserRow& row, int vip);
// Refreshes the sort keys after the name or level text changed.
void RefreshSortKeys(UserRow& row, int nameColumn, int levelColumn);

}  // namespace hall::room
