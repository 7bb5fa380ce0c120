#pragma once
// The messages of the chat link, with named fields: joining and leaving a room's chat
// (1501, 1504), room lines (1503 -> 1513), loudspeaker lines (1517 -> 1518), blessings and
// system notices (1519 -> 1520), calls (1507 -> 1510), private lines (1508 -> 1511),
// invitations (1509 -> 1512) and staff announcements (40 on the game link -> 1516). The hall,
// the centre and the virtual players all use these.
#include <cstdint>
#include <string>
#include <string_view>

#include "net/message_catalogue.h"

namespace net::chat {

// ---- Joining and leaving ----

// 1501: join the chat of the room the user is in, filled like the room entry request (31).
struct Join {
    int32_t userNumber = 0;  // header
    int32_t gender = 0;      // int1: the login reply's gender value
    int32_t server = 0;      // int3
    int32_t room = 0;        // int4
    int32_t face = 0;        // int7
    std::string name;        // first text (GBK)
    std::string password;    // second text, as typed at login
    bool operator==(const Join&) const = default;
};
Msg1501 ToLayout(const Join& join);
Join JoinFrom(const SevenIntTwoTextBody& layout);

// 1504: leave the room's chat (IntBody, value = the user number).
Msg1504 LeaveRequest(int32_t userNumber);
inline int32_t LeavingUser(const IntBody& layout) { return layout.value; }

// ---- Room lines ----

// A room line as the sender writes it: 1503 ordinary chat, 1517 loudspeaker, 40 a staff
// announcement on the game link (its text begins with "@"), and 1513 as the server relays an
// ordinary line to the room (the same fields). GeneralBody: text1 the sender's number in
// decimal, text2 the sender's name, text3 the text; int1 the room's game, int2 the colour,
// int3 server, int4 room, int5 = int6 = -1.
struct RoomLine {
    int32_t sender = 0;  // header and text1
    std::string name;    // text2 (GBK)
    std::string text;    // text3 (GBK)
    int32_t game = 0;    // int1
    int32_t colour = 0;  // int2, a COLORREF
    int32_t server = 0;  // int3
    int32_t room = 0;    // int4
    bool operator==(const RoomLine&) const = default;
};
// The colour of an ordinary line.
inline constexpr int32_t kOrdinaryLineColour = 0x67697F;
// The loudspeaker colour the dialog starts with; receivers show it as kWhiteLoudspeakerShownAs.
inline constexpr int32_t kWhiteLoudspeaker = 0xFFFFFF;
inline constexpr int32_t kWhiteLoudspeakerShownAs = 0xC80000;

Msg1503 ToRoomLine(const RoomLine& line);
Msg1517 ToLoudspeakerRequest(const RoomLine& line);
Msg40 ToStaffAnnouncement(const RoomLine& line);
Msg1513 ToRelayedLine(const RoomLine& line);
// Reads 1503, 1517, 40 and 1513. A sender text that is not a number reads as 0.
RoomLine RoomLineFrom(const GeneralBody& layout);
// Staff announcements begin with this.
inline constexpr std::string_view kAnnouncementMark = "@";

// 1518: a loudspeaker line to every user of the chat server (TwoTextBody: the sender's name,
// the text); the colour travels in the header's user-number word.
struct Loudspeaker {
    std::string name;
    std::string text;
    int32_t colour = kWhiteLoudspeaker;
    bool operator==(const Loudspeaker&) const = default;
};
Msg1518 ToLayout(const Loudspeaker& line);
Loudspeaker LoudspeakerFrom(const TwoTextBody& layout);

// 1516: a server notice (TwoTextBody: the name it is shown under, the text).
struct ServerNotice {
    std::string name;
    std::string text;
    bool operator==(const ServerNotice&) const = default;
};
Msg1516 ToLayout(const ServerNotice& notice);
ServerNotice ServerNoticeFrom(const TwoTextBody& layout);

// ---- Blessings ----

enum class ReceiverKind : int32_t { kByName = 0, kByNumber = 1 };

// 1519: a blessing request (GeneralBody): text1 the sender's number in decimal, text2 the
// sender's name, text4 the second receiver, text5 the first receiver; int1 the room's game,
// int2 the blessing number, int3 server, int4 room, int5 = int6 = -1, int17 the receiver kind.
struct BlessingRequest {
    int32_t sender = 0;                         // header and text1
    std::string senderName;                     // text2
    std::string receiver;                       // text5: a name or a user number in decimal
    std::string secondReceiver;                 // text4, may be empty
    int32_t game = 0;                           // int1
    int32_t blessing = 0;                       // int2: the catalogue's blessing number
    int32_t server = 0;                         // int3
    int32_t room = 0;                           // int4
    ReceiverKind kind = ReceiverKind::kByName;  // int17
    bool operator==(const BlessingRequest&) const = default;
};
Msg1519 ToLayout(const BlessingRequest& request);
BlessingRequest BlessingRequestFrom(const GeneralBody& layout);

// 1520: a blessing to every online user, or (isBlessing false) a system notice whose text is
// shown alone. GeneralBody: text2 the sender's name, text3 the receiver, text4 the second
// receiver, text5 the blessing text or the notice; int17 non-zero marks a blessing.
struct Blessing {
    std::string senderName;      // text2
    std::string receiver;        // text3
    std::string secondReceiver;  // text4
    std::string text;            // text5
    bool isBlessing = true;      // int17
    bool operator==(const Blessing&) const = default;
};
Msg1520 ToLayout(const Blessing& blessing);
Blessing BlessingFrom(const GeneralBody& layout);
// A system notice line (1520 with int17 = 0). The chat server also answers a request it
// refuses (too long, too fast, not enough silver, unknown receiver) with one of these, to the
// sender alone.
Msg1520 SystemNotice(std::string_view text);

// ---- Calls, private lines and invitations (ThreeTextIntBody) ----

// 1507 call a user (int1 own number, int2 the called user, int3 server, int4 room) and 1510 the
// call as the called user receives it (text1 the caller's name, text2 the text, int1 the
// caller, int2 the called user, int3 server, int4 room).
struct Call {
    int32_t caller = 0;      // header and int1
    int32_t called = 0;      // int2
    int32_t server = 0;      // int3
    int32_t room = 0;        // int4
    std::string callerName;  // text1 (1510)
    std::string text;        // text2 (1510)
    bool operator==(const Call&) const = default;
};
Msg1507 ToCallRequest(const Call& call);
Msg1510 ToCallLine(const Call& call);
Call CallFrom(const ThreeTextIntBody& layout);

// 1508 a private line (text3 the text; int1 own number, int2 the partner, int3 server, int4
// room, int5 the own member level) and 1511 the line as partner and sender receive it (text1
// the sender's name, text3 the text, the same integers).
struct Whisper {
    int32_t sender = 0;       // header and int1
    int32_t partner = 0;      // int2
    int32_t server = 0;       // int3
    int32_t room = 0;         // int4
    int32_t memberLevel = 0;  // int5: the sender's VIP tier, 0 to 4
    std::string senderName;   // text1 (1511)
    std::string text;         // text3
    bool operator==(const Whisper&) const = default;
};
Msg1508 ToWhisperRequest(const Whisper& whisper);
Msg1511 ToWhisperLine(const Whisper& whisper);
Whisper WhisperFrom(const ThreeTextIntBody& layout);

// 1509 invite a user to the own table (int1 own number, int2 the invited user, int3 server,
// int4 room, int5 the own table) and 1512 the invitation as the invited user receives it
// (text1 the inviter's name, text2 the invited user's name, the same integers).
struct Invitation {
    int32_t inviter = 0;      // header and int1
    int32_t invited = 0;      // int2
    int32_t server = 0;       // int3
    int32_t room = 0;         // int4
    int32_t table = 0;        // int5: a table index (0 when not seated)
    std::string inviterName;  // text1 (1512)
    std::string invitedName;  // text2 (1512)
    bool operator==(const Invitation&) const = default;
};
Msg1509 ToInviteRequest(const Invitation& invitation);
Msg1512 ToInvitationLine(const Invitation& invitation);
Invitation InvitationFrom(const ThreeTextIntBody& layout);

// ---- Limits the server enforces (GBK bytes; staff numbers are exempt) ----

inline constexpr size_t kRoomLineMaxBytes = 100;
inline constexpr size_t kWhisperMaxBytes = 200;
// The loudspeaker dialog allows 200 characters, each at most two GBK bytes.
inline constexpr size_t kLoudspeakerMaxBytes = 400;
inline constexpr int64_t kLoudspeakerPrice = 2000;
inline constexpr int64_t kBlessingPrice = 5000;

}  // namespace net::chat
