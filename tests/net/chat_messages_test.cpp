// The chat link's messages: every named field travels in the position the other side reads.
#include <gtest/gtest.h>

#include "net/messages/chat.h"
#include "tests/net/net_test_support.h"

namespace net::chat {
namespace {

using testing_support::Hex;

// Packs the header, unpacks the bytes as the same message type and returns what was read, so each
// test compares values after a full round trip; a failed unpack records a failure and returns a
// default message.
template <class M>
M Travel(M layout) {
    layout.packHeader();
    auto read = UnpackAs<M>(layout);
    EXPECT_TRUE(read.has_value());
    return read ? *read : M{};
}

// Copies the first length bytes of the wire buffer, the part a peer would receive.
std::vector<uint8_t> Bytes(const Packet& p) { return {p.wire, p.wire + p.length}; }

TEST(ChatMessages, LoudspeakerColourTravelsInTheHeaderWord) {
    Msg1518 layout = ToLayout(Loudspeaker{"ab", "c", 0x0000FF});
    // The slot is set before packHeader so that it appears in the expected header bytes.
    layout.routeSlot = 3;
    layout.packHeader();
    // type 1518, colour in the user-number word, sequence 0, slot 3, then two texts.
    EXPECT_EQ(Bytes(layout), Hex("EE 05 00 00  FF 00 00 00  00 00 00 00  03"
                                 "  02 00 61 62  01 00 63"));
    // Non-ASCII names and texts and a full colour value survive the round trip unchanged.
    EXPECT_EQ(LoudspeakerFrom(Travel(ToLayout(Loudspeaker{"甲", "大家好", 0xC80000}))),
              (Loudspeaker{"甲", "大家好", 0xC80000}));
}

TEST(ChatMessages, LeaveCarriesTheUserNumberAsItsValue) {
    // The same four bytes appear twice in the expected output: once in the header word and once
    // more as the body value.
    Msg1504 layout = LeaveRequest(100001);
    layout.packHeader();
    EXPECT_EQ(Bytes(layout), Hex("E0 05 00 00  A1 86 01 00  00 00 00 00  00  A1 86 01 00"));
}

TEST(ChatMessages, RoomLinesKeepTheirPositions) {
    const RoomLine line{100002, "乙", "你好", 7, kOrdinaryLineColour, 3, 2};
    // The sender travels twice, as the header user number and as decimal text in texts[0].
    const Msg1503 sent = Travel(ToRoomLine(line));
    EXPECT_EQ(sent.userNumber, 100002);
    EXPECT_EQ(sent.texts[0], "100002");
    EXPECT_EQ(sent.ints[1], kOrdinaryLineColour);  // int2
    EXPECT_EQ(sent.ints[4], -1);                   // int5
    EXPECT_EQ(sent.ints[5], -1);                   // int6
    EXPECT_EQ(RoomLineFrom(sent), line);
    // The loudspeaker request and the staff announcement carry a room line in the same positions,
    // so RoomLineFrom reads both back.
    EXPECT_EQ(RoomLineFrom(Travel(ToLoudspeakerRequest(line))), line);
    EXPECT_EQ(RoomLineFrom(Travel(ToStaffAnnouncement(line))), line);
    // For a relayed line only the type is checked.
    EXPECT_EQ(Travel(ToRelayedLine(line)).type, 1513);

    // Only texts[0] changes and the header still holds 100002, yet the sender reads as 0, so
    // RoomLineFrom takes the sender from the text.
    Msg1503 forged = ToRoomLine(line);
    forged.texts[0] = "100002x";  // not a number: no sender
    EXPECT_EQ(RoomLineFrom(Travel(forged)).sender, 0);
}

TEST(ChatMessages, BlessingsAndNoticesReadBack) {
    const BlessingRequest request{100001, "甲", "乙", "丙", 7, 12, 3, 2, ReceiverKind::kByNumber};
    const Msg1519 sent = Travel(ToLayout(request));
    EXPECT_EQ(sent.texts[4], "乙");  // text5: the first receiver
    EXPECT_EQ(sent.texts[3], "丙");  // text4: the second
    EXPECT_EQ(sent.ints[16], 1);     // int17: by user number
    EXPECT_EQ(BlessingRequestFrom(sent), request);

    // A blessing with an empty third text still reads back equal.
    const Blessing blessing{"甲", "乙", "", "生日快乐", true};
    EXPECT_EQ(BlessingFrom(Travel(ToLayout(blessing))), blessing);
    // A system notice uses the blessing layout with ints[16] at 0, and BlessingFrom reads it as
    // not a blessing.
    const Msg1520 notice = Travel(SystemNotice("维护"));
    EXPECT_EQ(notice.ints[16], 0);
    EXPECT_EQ(notice.texts[4], "维护");
    EXPECT_FALSE(BlessingFrom(notice).isBlessing);

    EXPECT_EQ(ServerNoticeFrom(Travel(ToLayout(ServerNotice{"管理员", "@今晚维护"}))),
              (ServerNotice{"管理员", "@今晚维护"}));
}

TEST(ChatMessages, JoinCallsWhispersAndInvitationsReadBack) {
    const Join join{100001, 1, 3, 2, 17, "甲", "pw"};
    const Msg1501 joinLayout = Travel(ToLayout(join));
    EXPECT_EQ(joinLayout.ints[1], 1);  // int2 = 1, as in the room entry request
    EXPECT_EQ(JoinFrom(joinLayout), join);

    const Call call{100001, 100002, 3, 2, "甲", "乙"};
    // A call request drops both names, so only the numbers read back; a call line keeps them.
    const Call callSent = CallFrom(Travel(ToCallRequest(call)));
    EXPECT_EQ(callSent, (Call{100001, 100002, 3, 2, "", ""}));
    EXPECT_EQ(CallFrom(Travel(ToCallLine(call))), call);

    const Whisper whisper{100001, 100002, 3, 2, 2, "甲", "悄悄话"};
    const Msg1508 whisperSent = Travel(ToWhisperRequest(whisper));
    EXPECT_EQ(whisperSent.texts[0], "");  // the request names no sender
    EXPECT_EQ(whisperSent.texts[2], "悄悄话");
    EXPECT_EQ(WhisperFrom(Travel(ToWhisperLine(whisper))), whisper);

    const Invitation invitation{100001, 100002, 3, 2, 4, "甲", "乙"};
    EXPECT_EQ(Travel(ToInviteRequest(invitation)).ints[4], 4);  // int5: the table
    // The invitation line carries the whole invitation, names included.
    EXPECT_EQ(InvitationFrom(Travel(ToInvitationLine(invitation))), invitation);
}

}  // namespace
}  // namespace net::chat
