// The room's messages: every named field travels in the position the other side reads.
#include <gtest/gtest.h>

#include "net/messages/room.h"

namespace net::room {
namespace {

// Packs the header, then unpacks into a fresh M as a receiver would; if unpacking fails it records
// a failure and returns a default M so the test runs on.
template <class M>
M Travel(M layout) {
    layout.packHeader();
    auto read = UnpackAs<M>(layout);
    EXPECT_TRUE(read.has_value());
    return read ? *read : M{};
}

TEST(RoomMessages, SeatEventKeepsEveryFieldAndTheOneBasedPositions) {
    // Twenty-one fields, each given a distinct value where it matters, so a field written to the
    // wrong position shows up in the equality at the end.
    SeatEvent ev{700003, 100002, "小明", 17, "新手", "pw", 4,  5,  3,      2, 1,
                 900,    10,     11,     12, 13,     42,   55, 66, 100001, 3};
    // The message type is passed in, not fixed by SeatEvent; 58 is used here.
    const GeneralBody layout = Travel(ToLayout(58, ev));
    EXPECT_EQ(layout.type, 58);
    // The user number travels as decimal text, not as an int.
    EXPECT_EQ(layout.texts[0], "100002");
    EXPECT_EQ(layout.ints[0], 4);    // int1 table
    EXPECT_EQ(layout.ints[12], 42);  // int13 game value, not the fresh body's 1
    EXPECT_EQ(layout.ints[16], 3);   // int17 VIP tier
    EXPECT_EQ(SeatEventFrom(layout), ev);
}

TEST(RoomMessages, RequestsAndRepliesReadBack) {
    // The two six-entry bool arrays are per-seat friend and black-list flags, one int each in the
    // layout.
    SitRequest sit{100001,
                   3,
                   2,
                   7,
                   1,
                   5,
                   -1,
                   -1,
                   {true, false, false, false, false, true},
                   {false, true, false, false, false, false},
                   "abc"};
    const Msg39 sitLayout = Travel(ToLayout(sit));
    EXPECT_EQ(sitLayout.ints[1], 2);
    // The friend flags start at int11, which is ints[10], so seat 0's flag sits there.
    EXPECT_EQ(sitLayout.ints[10], 1);  // int11: seat 0 is a friend
    EXPECT_EQ(sitLayout.ints[17], 1);  // int18: seat 1 is black-listed
    EXPECT_EQ(FromLayout(sitLayout), sit);

    // The reply carries a result code, here kSitBlackListed, that must survive the round trip.
    SitReply reply{100002, 3, 2, 7, 1, kSitBlackListed, "pw"};
    EXPECT_EQ(FromLayout67(Travel(ToLayout(reply))), reply);

    // One SeatAction yields three messages that differ only in ints[1]: stand up writes 1, ready 3
    // and auto seat 0.
    SeatAction stand{100001, 3, 2, 0, 0, 9, "me"};
    const Msg28 standLayout = Travel(ToStandUp(stand));
    EXPECT_EQ(standLayout.ints[1], 1);
    EXPECT_EQ(SeatActionFrom(standLayout), stand);
    EXPECT_EQ(Travel(ToReady(stand)).ints[1], 3);
    EXPECT_EQ(Travel(ToAutoSeat(stand)).ints[1], 0);

    TableSettings settings{"me", "Z", "secret", 1, 0, 1, 0};
    // ToChange also takes the user number, which is not a TableSettings field.
    EXPECT_EQ(SettingsFrom(Travel(ToChange(settings, 100001))), settings);

    // The list actions share ThreeTextIntBody: kRemoveBlack gives type 131 with its tag in
    // texts[2].
    const ThreeTextIntBody black = Travel(ToLayout(ListAction::kRemoveBlack, {1, 2, 3, 4}));
    EXPECT_EQ(black.type, 131);
    EXPECT_EQ(black.texts[2], kRemoveBlackTag);
    EXPECT_EQ(UserActionFrom(black), (UserAction{1, 2, 3, 4}));
    // For a kick, the UserAction's second field becomes the header's userNumber.
    EXPECT_EQ(ToLayout(ListAction::kKick, {1, 2, 3, 4}).userNumber, 2);
}

TEST(RoomMessages, ListsAndFiguresReadBack) {
    // The second user has zeros, -1 values and an empty text, so negatives and empty strings must
    // also survive the trip.
    RoomUsers users{2,
                    {{100001, 500, 1, 2, 3, 4, 5, 1, 17, 2, 8, 1200, 30, 4, "甲", "高手"},
                     {100002, 0, 0, 0, 0, 0, -1, -1, 1, 1, 0, 0, 0, 0, "乙", ""}}};
    const RoomUsers read = FromLayout55(Travel(ToLayout(users)));
    EXPECT_EQ(read.part, 2);
    EXPECT_EQ(read.users, users.users);

    const std::vector<GangEntry> gangs{{100001, "青龙帮", "帮主"}};
    EXPECT_EQ(FromLayout78(Travel(ToLayout(gangs))), gangs);
    const std::vector<TablePassword> passwords{{3, 100001, "pw"}};
    EXPECT_EQ(FromLayout43(Travel(ToLayout(passwords))), passwords);

    UserFigures figures{100002, 9, 12345, 1, 2, 3, 4, 1500, 60, 2, "乙", "新手"};
    // Every figure has a distinct value, so a swapped position fails the equality.
    const Msg101 figuresLayout = Travel(ToLayout(figures));
    EXPECT_EQ(figuresLayout.ints[2], 12345);  // the silver where the lobby reads it
    EXPECT_EQ(FromLayout101(figuresLayout), figures);
}

TEST(RoomMessages, NoticeSplitsAtTheFirstHash) {
    // No '#' yields the link "NULL"; a leading '#' yields an empty text and everything after it as
    // the link.
    const struct {
        std::string wire, text, link;
    } cases[] = {{"hello", "hello", "NULL"},
                 {"hello#http://x/a#b", "hello", "http://x/a#b"},
                 {"#only-link", "", "only-link"}};
    for (const auto& c : cases) {
        Msg141 layout;
        layout.text = c.wire;
        const Notice n = NoticeFrom(Travel(layout));
        EXPECT_EQ(n.text, c.text) << c.wire;
        EXPECT_EQ(n.link, c.link) << c.wire;
    }
    // With the link "NULL", only the text is written, with no "#NULL" suffix.
    EXPECT_EQ(ToLayout(Notice{"a", "NULL"}).text, "a");
    // kReadyPrompt with the text "4" must come back with both fields intact.
    EXPECT_EQ(FromLayout199(Travel(ToLayout(UserEvent{100001, kReadyPrompt, "4"}))),
              (UserEvent{100001, kReadyPrompt, "4"}));
}

}  // namespace
}  // namespace net::room
