/*
 * Picks the text and colour of a seat's name. The own seat uses the own tier table; others are
 * checked for friend, then black list, then their tier. Rooms of kind 5 show names only to staff,
 * in two fixed colours.
 */
#include "hall/room/logic/name_colours.h"

#include <array>

namespace hall::room {
namespace {

constexpr uint8_t kMulticolourTier = 4;
constexpr std::array<ColorRef, 4> kOwnByTier = {0xFFFF33, 0xFF9210, 0x00B3FF, 0x8000FF};
constexpr std::array<ColorRef, 4> kOthersByTier = {0xFFFFFF, 0xFCC465, 0x00B3FF, 0x8000FF};
constexpr std::array<ColorRef, 4> kMulticolour = {0x9B78F0, 0xF07DAA, 0x1EC81E, 0x28D7E6};
constexpr ColorRef kStaffViewOwn = 0xFFFF33, kStaffViewOthers = 0xFFFFFF;

// A tier of 4 or more gives a multicolour name whose base is the first colour: vip 2 gives
// colours[2], while vip 7 gives a multicolour name.
NameColour ByTier(const std::array<ColorRef, 4>& colours, uint8_t tier) {
    if (tier >= kMulticolourTier) return NameColour{colours[0], true};
    return NameColour{colours[tier]};
}

}  // namespace

QString SeatNameText(const RoomModel& model, const SeatRecord& seat) {
    if (!seat.occupied()) return {};
    return seat.nickname.isEmpty() ? model.own.name : seat.nickname;
}

std::optional<NameColour> SeatNameColour(const RoomModel& model, const SeatRecord& seat) {
    if (!seat.occupied()) return std::nullopt;
    const bool own = seat.occupant == model.ownNumberText();
    if (model.identity.kind == 5) {
        if (!model.ownIsStaff()) return std::nullopt;
        return NameColour{own ? kStaffViewOwn : kStaffViewOthers};
    }
    if (own) return ByTier(kOwnByTier, model.own.vip);
    const int32_t number = seat.occupantNumber();
    if (model.friends.contains(number)) return NameColour{kFriendName};
    if (model.blackList.contains(number)) return NameColour{kBlackListedName};
    return ByTier(kOthersByTier, seat.vip);
}

ColorRef MulticolourAt(int index) {
    // Negative indexes count as 0; index 5 gives the second colour, since 5 % 4 is 1.
    return kMulticolour[size_t(index < 0 ? 0 : index) % kMulticolour.size()];
}

}  // namespace hall::room
