#include "net/messages/chat.h"

#include "net/messages/numbered_fields.h"

namespace net::chat {
namespace {

using fields::I;
using fields::ParseNumber;
using fields::S;

// The sender goes both in the header and in text1 as decimal; RoomLineFrom reads only text1 back,
// so a text1 that is not a number gives sender 0.
template <class M>
M RoomLineLayout(const RoomLine& line) {
    M layout;
    layout.userNumber = line.sender;
    S(layout, 1) = std::to_string(line.sender);
    S(layout, 2) = line.name;
    S(layout, 3) = line.text;
    I(layout, 1) = line.game;
    I(layout, 2) = line.colour;
    I(layout, 3) = line.server;
    I(layout, 4) = line.room;
    // int5 and int6 always carry -1 here, and RoomLineFrom does not read them back.
    I(layout, 5) = -1;
    I(layout, 6) = -1;
    return layout;
}

// With withTexts false (1507) text1 and text2 are left as M was default-constructed; only 1510
// carries the caller's name and the text.
template <class M>
M CallLayout(const Call& call, bool withTexts) {
    M layout;
    layout.userNumber = call.caller;
    I(layout, 1) = call.caller;
    I(layout, 2) = call.called;
    I(layout, 3) = call.server;
    I(layout, 4) = call.room;
    if (withTexts) {
        S(layout, 1) = call.callerName;
        S(layout, 2) = call.text;
    }
    return layout;
}

// text3 always holds the text; only 1511 writes the sender's name into text1, and text2 is never
// written.
template <class M>
M WhisperLayout(const Whisper& w, bool withName) {
    M layout;
    layout.userNumber = w.sender;
    I(layout, 1) = w.sender;
    I(layout, 2) = w.partner;
    I(layout, 3) = w.server;
    I(layout, 4) = w.room;
    I(layout, 5) = w.memberLevel;
    if (withName) S(layout, 1) = w.senderName;
    S(layout, 3) = w.text;
    return layout;
}

template <class M>
M InvitationLayout(const Invitation& inv, bool withNames) {
    M layout;
    layout.userNumber = inv.inviter;
    I(layout, 1) = inv.inviter;
    I(layout, 2) = inv.invited;
    I(layout, 3) = inv.server;
    I(layout, 4) = inv.room;
    I(layout, 5) = inv.table;
    if (withNames) {
        S(layout, 1) = inv.inviterName;
        S(layout, 2) = inv.invitedName;
    }
    return layout;
}

}  // namespace

Msg1501 ToLayout(const Join& join) {
    Msg1501 layout;
    layout.userNumber = join.userNumber;
    I(layout, 1) = join.gender;
    // int2 is fixed at 1 and JoinFrom does not read it back, so Join has no field for it.
    I(layout, 2) = 1;
    I(layout, 3) = join.server;
    I(layout, 4) = join.room;
    I(layout, 7) = join.face;
    layout.first = join.name;
    layout.second = join.password;
    return layout;
}

Join JoinFrom(const SevenIntTwoTextBody& l) {
    // int2 is skipped, so the brace order is header, int1, int3, int4, int7, then the two texts.
    return {l.userNumber, I(l, 1), I(l, 3), I(l, 4), I(l, 7), l.first, l.second};
}

Msg1504 LeaveRequest(int32_t userNumber) {
    Msg1504 layout;
    layout.userNumber = userNumber;
    // The body's value repeats the header's user number; LeavingUser reads the value, not the
    // header.
    layout.value = userNumber;
    return layout;
}

Msg1503 ToRoomLine(const RoomLine& line) { return RoomLineLayout<Msg1503>(line); }
Msg1517 ToLoudspeakerRequest(const RoomLine& line) { return RoomLineLayout<Msg1517>(line); }
Msg40 ToStaffAnnouncement(const RoomLine& line) { return RoomLineLayout<Msg40>(line); }
Msg1513 ToRelayedLine(const RoomLine& line) { return RoomLineLayout<Msg1513>(line); }

RoomLine RoomLineFrom(const GeneralBody& l) {
    return {ParseNumber(S(l, 1)), S(l, 2), S(l, 3), I(l, 1), I(l, 2), I(l, 3), I(l, 4)};
}

Msg1518 ToLayout(const Loudspeaker& line) {
    Msg1518 layout;
    // The colour rides in the header's user-number word, so a 1518 names no sender number;
    // kWhiteLoudspeaker 0xFFFFFF goes out as that header value.
    layout.userNumber = line.colour;
    layout.first = line.name;
    layout.second = line.text;
    return layout;
}

Loudspeaker LoudspeakerFrom(const TwoTextBody& l) { return {l.first, l.second, l.userNumber}; }

Msg1516 ToLayout(const ServerNotice& notice) {
    Msg1516 layout;
    layout.first = notice.name;
    layout.second = notice.text;
    return layout;
}

ServerNotice ServerNoticeFrom(const TwoTextBody& l) { return {l.first, l.second}; }

Msg1519 ToLayout(const BlessingRequest& r) {
    Msg1519 layout;
    layout.userNumber = r.sender;
    S(layout, 1) = std::to_string(r.sender);
    S(layout, 2) = r.senderName;
    S(layout, 4) = r.secondReceiver;
    S(layout, 5) = r.receiver;
    I(layout, 1) = r.game;
    I(layout, 2) = r.blessing;
    I(layout, 3) = r.server;
    I(layout, 4) = r.room;
    I(layout, 5) = -1;
    I(layout, 6) = -1;
    // The enum value is written as is: kByName 0, kByNumber 1.
    I(layout, 17) = static_cast<int32_t>(r.kind);
    return layout;
}

BlessingRequest BlessingRequestFrom(const GeneralBody& l) {
    BlessingRequest r;
    r.sender = ParseNumber(S(l, 1));
    r.senderName = S(l, 2);
    r.secondReceiver = S(l, 4);
    r.receiver = S(l, 5);
    r.game = I(l, 1);
    r.blessing = I(l, 2);
    r.server = I(l, 3);
    r.room = I(l, 4);
    // Only int17 equal to 1 reads as kByNumber; any other value, 2 for example, decodes as
    // kByName.
    r.kind = I(l, 17) == 1 ? ReceiverKind::kByNumber : ReceiverKind::kByName;
    return r;
}

Msg1520 ToLayout(const Blessing& b) {
    Msg1520 layout;
    S(layout, 2) = b.senderName;
    S(layout, 3) = b.receiver;
    S(layout, 4) = b.secondReceiver;
    S(layout, 5) = b.text;
    I(layout, 17) = b.isBlessing ? 1 : 0;
    return layout;
}

Blessing BlessingFrom(const GeneralBody& l) {
    // ToLayout writes 1 or 0, but any non-zero int17 reads back as a blessing.
    return {S(l, 2), S(l, 3), S(l, 4), S(l, 5), I(l, 17) != 0};
}

// Only text5 and int17 = 0 are set; the name and receiver texts stay empty so the notice is shown
// alone.
Msg1520 SystemNotice(std::string_view text) {
    Blessing notice;
    notice.text = std::string(text);
    notice.isBlessing = false;
    return ToLayout(notice);
}

Msg1507 ToCallRequest(const Call& call) { return CallLayout<Msg1507>(call, false); }
Msg1510 ToCallLine(const Call& call) { return CallLayout<Msg1510>(call, true); }
Call CallFrom(const ThreeTextIntBody& l) {
    // One reader for 1507 and 1510; on a 1507 the two texts are the ones CallLayout left
    // unwritten.
    return {I(l, 1), I(l, 2), I(l, 3), I(l, 4), S(l, 1), S(l, 2)};
}

Msg1508 ToWhisperRequest(const Whisper& w) { return WhisperLayout<Msg1508>(w, false); }
Msg1511 ToWhisperLine(const Whisper& w) { return WhisperLayout<Msg1511>(w, true); }
Whisper WhisperFrom(const ThreeTextIntBody& l) {
    // text2 is skipped because the private line's text travels in text3.
    return {I(l, 1), I(l, 2), I(l, 3), I(l, 4), I(l, 5), S(l, 1), S(l, 3)};
}

Msg1509 ToInviteRequest(const Invitation& inv) { return InvitationLayout<Msg1509>(inv, false); }
Msg1512 ToInvitationLine(const Invitation& inv) { return InvitationLayout<Msg1512>(inv, true); }
Invitation InvitationFrom(const ThreeTextIntBody& l) {
    return {I(l, 1), I(l, 2), I(l, 3), I(l, 4), I(l, 5), S(l, 1), S(l, 2)};
}

}  // namespace net::chat
