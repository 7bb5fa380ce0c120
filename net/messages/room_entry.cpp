/*
 * Translates the room-entry messages between named structs and the fixed int and text slots of
 * their wire layouts. Each ToLayout fills a layout for sending, and each FromLayout reads the same
 * slots back from a received body. The reply is a single text that either equals kEntered or
 * carries a message and a link joined by '#'. The ask-counts and leave builders fill only the
 * header user number and the body value.
 */
#include "net/messages/room_entry.h"

#include <charconv>

namespace net::room_entry {
namespace {

// Field positions in the request's seven ints.
constexpr size_t kGender = 0, kOne = 1, kServer = 2, kRoom = 3, kFace = 6;

}  // namespace

// ints[kOne] is always written as 1, and ints 4 and 5 are not set here.
EnterRoomRequest ToLayout(const Request& request) {
    EnterRoomRequest layout;
    layout.userNumber = request.userNumber;
    layout.ints[kGender] = request.gender;
    layout.ints[kOne] = 1;
    layout.ints[kServer] = request.server;
    layout.ints[kRoom] = request.room;
    layout.ints[kFace] = request.face;
    layout.first = request.accountName;
    layout.second = request.password;
    return layout;
}

// Reads back every slot ToLayout writes except ints[kOne].
Request FromLayout(const SevenIntTwoTextBody& layout) {
    Request request;
    request.userNumber = layout.userNumber;
    request.gender = layout.ints[kGender];
    request.server = layout.ints[kServer];
    request.room = layout.ints[kRoom];
    request.face = layout.ints[kFace];
    request.accountName = layout.first;
    request.password = layout.second;
    return request;
}

// With no '#', find returns npos and the whole text is kept, so "1" gives "1". "Full#x" gives
// "Full".
std::string Reply::message() const { return text.substr(0, text.find('#')); }

std::string Reply::link() const {
    const size_t hash = text.find('#');
    // "Full" gives "NULL", but "Full#" gives an empty link rather than "NULL".
    return hash == std::string::npos ? std::string("NULL") : text.substr(hash + 1);
}

EnterRoomReply ToLayout(const Reply& reply) {
    EnterRoomReply layout;
    layout.text = reply.text;
    return layout;
}

Reply FromLayout(const TwoIntTextBody& layout) { return {layout.text}; }

// Refusal("Full") gives "Full#NULL". message() and link() split at the first '#', so a '#' inside
// the message moves everything after it into the link.
Reply Refusal(std::string_view message, std::string_view link) {
    std::string text(message);
    text += '#';
    text += link;
    return {std::move(text)};
}

RoomCountUpdate ToLayout(const CountUpdate& update) {
    RoomCountUpdate layout;
    // FromLayout reads this same slot order back, and any nonzero sixth int counts as left.
    layout.ints = {update.server,    update.room,       update.total,
                   update.roomCount, update.userNumber, update.left ? 1 : 0};
    return layout;
}

CountUpdate FromLayout(const SixIntBody& layout) {
    const auto& i = layout.ints;
    return {i[0], i[1], i[2], i[3], i[4], i[5] != 0};
}

GameStartMessage ToLayout(const GameStart& start) {
    GameStartMessage layout;
    layout.ints[0] = start.table;
    layout.ints[1] = start.seat;
    layout.ints[2] = start.server;
    layout.ints[3] = start.room;
    // The user number travels as decimal text, so 1234 becomes "1234".
    layout.texts[0] = std::to_string(start.userNumber);
    layout.texts[1] = start.nickname;
    return layout;
}

GameStart FromLayout(const GeneralBody& layout) {
    GameStart start;
    start.table = layout.ints[0];
    start.seat = layout.ints[1];
    start.server = layout.ints[2];
    start.room = layout.ints[3];
    const std::string& number = layout.texts[0];
    // from_chars stops at the first non-digit, so "12ab" gives 12. On an empty or non-numeric text
    // it leaves userNumber at its default of 0.
    std::from_chars(number.data(), number.data() + number.size(), start.userNumber);
    start.nickname = layout.texts[1];
    return start;
}

LeaveRoomNotice MakeLeaveNotice(int32_t userNumber) {
    LeaveRoomNotice layout;
    layout.userNumber = userNumber;
    // The header and the value both carry the user number, and LeavingUser reads the value.
    layout.value = userNumber;
    return layout;
}

Msg122 ToLayout(const StoredSettings& settings) {
    Msg122 layout;
    // Flags 0 to 2 go to ints 7, 8 and 9.
    for (int i = 0; i < 3; ++i) layout.ints[kFirstSettingsFlag + i] = settings.flags[i];
    layout.texts[0] = settings.text;
    return layout;
}

StoredSettings SettingsFromLayout(const GeneralBody& layout) {
    StoredSettings settings;
    for (int i = 0; i < 3; ++i) settings.flags[i] = layout.ints[kFirstSettingsFlag + i];
    settings.text = layout.texts[0];
    return settings;
}

AskCountsFirst AskCountsFirstRequest(int32_t userNumber) {
    AskCountsFirst request;
    request.userNumber = userNumber;
    request.value = 0;
    return request;
}

AskCounts AskCountsRequest(int32_t userNumber) {
    AskCounts request;
    request.userNumber = userNumber;
    request.value = 0;
    return request;
}

}  // namespace net::room_entry
