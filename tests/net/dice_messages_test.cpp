// The dice game's messages: each named field travels in the position the other side reads,
// checked against hand-written positions, and comes back whole.
#include <gtest/gtest.h>

#include "net/messages/dice.h"

namespace net::dice {
namespace {

// Packs the header, then unpacks a fresh copy of the same type from the packed bytes, so each
// check sees what a receiver would read. A failed unpack is recorded by EXPECT_TRUE, and a default
// M is returned so the remaining checks still run.
template <class M>
M Travel(M layout) {
    layout.packHeader();
    auto read = UnpackAs<M>(layout);
    EXPECT_TRUE(read.has_value());
    return read ? *read : M{};
}

TEST(DiceMessages, JoinAndReplyKeepTheirFields) {
    const Join join{100002, 3, 17, 5, 0x7ABCDEF1, kProtocolVersion, "\xD0\xA1\xC3\xF7"};
    const DiceJoin layout = Travel(ToLayout(join));
    EXPECT_EQ(layout.type, 150);
    EXPECT_EQ(layout.userNumber, 100002);
    EXPECT_EQ(layout.ints[2], 17);          // int3 table
    EXPECT_EQ(layout.ints[4], 0x7ABCDEF1);  // int5 ticket
    EXPECT_EQ(JoinFrom(layout), join);

    const JoinReply reply{kJoinAccepted, 300, {{0, 100001, "a"}, {4, 100002, "bb"}}};
    const DiceJoinReply replyLayout = Travel(ToLayout(reply));
    EXPECT_EQ(replyLayout.type, 151);
    EXPECT_EQ(replyLayout.second, 300);
    ASSERT_EQ(replyLayout.entries.size(), 2u);
    EXPECT_EQ(replyLayout.entries[1].id, 4);
    EXPECT_EQ(JoinReplyFrom(replyLayout), reply);
    // A refusal with a zero count and an empty entry list must survive the trip as well.
    const JoinReply refusal{kJoinWrongTicket, 0, {}};
    EXPECT_EQ(JoinReplyFrom(Travel(ToLayout(refusal))), refusal);
}

TEST(DiceMessages, TurnRollAndCallOff) {
    const Turn turn{3, 19, 2};
    const DiceTurn turnLayout = Travel(ToLayout(turn));
    EXPECT_EQ(turnLayout.type, 152);
    EXPECT_EQ(turnLayout.ints[1], 19);
    EXPECT_EQ(TurnFrom(turnLayout), turn);

    const DiceRollRequest roll = Travel(RollRequest(100001, 4));
    EXPECT_EQ(roll.type, 153);
    EXPECT_EQ(roll.userNumber, 100001);
    EXPECT_EQ(roll.value, 4);

    const Rolled rolled{2, {6, 3}, 9, 1, true};
    const DiceRolled rolledLayout = Travel(ToLayout(rolled));
    EXPECT_EQ(rolledLayout.type, 154);
    // The six ints follow the fields in order, with the two dice values inlined and true written
    // as 1.
    EXPECT_EQ(rolledLayout.ints, (std::array<int32_t, 6>{2, 6, 3, 9, 1, 1}));
    EXPECT_EQ(RolledFrom(rolledLayout), rolled);

    // kTableReset is read back from the value field as 1.
    EXPECT_EQ(Travel(CalledOff(kTableReset)).value, 1);
}

TEST(DiceMessages, ResultCarriesWideSilverChangesBothWays) {
    const Result result{1,
                        5000000,
                        {{0, 100001, 7, false, true, -5000000, "x"},
                         {1, 100002, 12, true, false, 10000000000LL, "y"},
                         {5, 100003, 2, false, false, -1, "z"}}};
    // Each entry's silver change is 64 bits wide and travels as two 32-bit ints, ints[5] and
    // ints[6].
    const DiceResult layout = Travel(ToLayout(result));
    EXPECT_EQ(layout.type, 155);
    EXPECT_EQ(layout.first, 1);
    ASSERT_EQ(layout.entries.size(), 3u);
    // 10^10 = 0x2'540B'E400: low word, then high word.
    EXPECT_EQ(static_cast<uint32_t>(layout.entries[1].ints[5]), 0x540BE400u);
    EXPECT_EQ(layout.entries[1].ints[6], 2);
    // -1 sign-extends to all ones, so both halves read -1.
    EXPECT_EQ(layout.entries[2].ints[5], -1);
    EXPECT_EQ(layout.entries[2].ints[6], -1);
    EXPECT_EQ(ResultFrom(layout), result);
}

}  // namespace
}  // namespace net::dice
