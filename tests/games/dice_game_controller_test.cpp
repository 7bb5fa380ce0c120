// The dice game program's side: what it sends when it joins and rolls, what it shows from the
// server's messages, and the framing of its link.
#include "games/demo/dice_game_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "games/demo/frame_stream.h"
#include "net/messages/dice.h"
#include "platform/gbk_text.h"

namespace demo_game {
namespace {

namespace dice = net::dice;

struct RecordingSink : PacketSink {
    std::vector<std::unique_ptr<net::Packet>> sent;
    // The message's header is packed, the message is copied as if received, and the header is
    // unpacked again. A stored packet then looks like one off the wire, so net::UnpackAs can read
    // it back.
    void send(net::Packet& message) override {
        message.packHeader();
        auto copy = std::make_unique<net::Packet>();
        copy->copyReceived(message);
        copy->unpackHeader();
        sent.push_back(std::move(copy));
    }
};

struct LastView : DiceView {
    // The last state rendered, together with how many renders there have been.
    DiceTableState last;
    int renders = 0;
    void render(const DiceTableState& state) override {
        last = state;
        ++renders;
    }
};

// A message as it arrives: packed, then read back with its header.
template <class M>
net::Packet Arrived(M message) {
    message.packHeader();
    net::Packet packet;
    packet.copyReceived(message);
    packet.unpackHeader();
    return packet;
}

// The controller's one command-line argument is a single comma-separated string. Its values
// reappear in the join message checked in the first test.
GameCommandLine Line() {
    auto line =
        ParseGameCommandLine({QStringLiteral("127.0.0.1,5001,100001,小红,3,2,7,4,10,"
                                             "987654321,5100")});
    EXPECT_TRUE(line);
    return *line;
}

class DiceGame : public ::testing::Test {
  protected:
    RecordingSink sink;
    LastView view;
    // Declared after sink and view, so both are built before the controller and outlive it.
    DiceGameController game{Line(), sink, view};

    // The join reply lists seat 4 (this player) before seat 1; the view shows them sorted by seat.
    // The stake is 10.
    void joinAccepted() {
        game.linkUp();
        game.onPacket(
            Arrived(dice::ToLayout(dice::JoinReply{dice::kJoinAccepted,
                                                   10,
                                                   {{4, 100001, ToGbk(QStringLiteral("小红"))},
                                                    {1, 100002, ToGbk(QStringLiteral("小明"))}}})));
    }
};

TEST_F(DiceGame, JoinsWithTheCommandLineValuesAndShowsThePlayers) {
    game.linkUp();
    // Bringing the link up sends one message, the join, and nothing else.
    ASSERT_EQ(sink.sent.size(), 1u);
    const auto join = net::UnpackAs<net::DiceJoin>(*sink.sent[0]);
    ASSERT_TRUE(join);
    EXPECT_EQ(dice::JoinFrom(*join), (dice::Join{100001, 2, 7, 4, 987654321, dice::kProtocolVersion,
                                                 ToGbk(QStringLiteral("小红"))}));
    joinAccepted();
    const DiceTableState& s = view.last;
    ASSERT_EQ(s.players.size(), 2);
    EXPECT_EQ(s.players[0].seat, 1);  // seat order
    EXPECT_EQ(s.players[0].name, QStringLiteral("小明"));
    EXPECT_EQ(s.stake, 10);
    // Rolling stays off after the join until a turn names this player's seat.
    EXPECT_FALSE(s.canRoll);
    EXPECT_FALSE(s.over);
}

TEST_F(DiceGame, RollsOnceOnItsOwnTurnAndCountsDown) {
    joinAccepted();
    // A turn names a seat, the seconds left and the round; seat 1 is the other player.
    game.onPacket(Arrived(dice::ToLayout(dice::Turn{1, 20, 1})));
    EXPECT_FALSE(view.last.canRoll);
    EXPECT_EQ(view.last.status, QStringLiteral("等待 小明 掷骰子（还剩20秒）"));
    game.roll();  // not our turn: nothing is sent
    EXPECT_EQ(sink.sent.size(), 1u);
    game.onPacket(Arrived(dice::ToLayout(dice::Rolled{1, {2, 3}, 5, 1, true})));
    EXPECT_EQ(view.last.players[0].total, 5);
    EXPECT_TRUE(view.last.players[0].byServer);

    // Seat 4 is this player's seat, which turns rolling on, with 2 seconds left.
    game.onPacket(Arrived(dice::ToLayout(dice::Turn{4, 2, 1})));
    EXPECT_TRUE(view.last.canRoll);
    EXPECT_EQ(view.last.status, QStringLiteral("轮到您掷骰子了（还剩2秒）"));
    game.tick();
    game.tick();
    // Three ticks from 2 seconds would give -1; the count stops at 0.
    game.tick();  // stays at 0
    EXPECT_EQ(view.last.secondsLeft, 0);
    EXPECT_EQ(view.last.status, QStringLiteral("轮到您掷骰子了（还剩0秒）"));
    game.roll();
    game.roll();  // a second press in the same turn sends nothing more
    ASSERT_EQ(sink.sent.size(), 2u);
    const auto roll = net::UnpackAs<net::DiceRollRequest>(*sink.sent[1]);
    ASSERT_TRUE(roll);
    EXPECT_EQ(roll->type, 153);
    // The roll request's value is 4, the seat this player holds.
    EXPECT_EQ(roll->value, 4);
    EXPECT_EQ(roll->userNumber, 100001);
    EXPECT_FALSE(view.last.canRoll);

    game.onPacket(Arrived(dice::ToLayout(dice::Rolled{4, {2, 3}, 5, 1, false})));
    // A tie: the next round's turn says so, and both tied players are still in it.
    game.onPacket(Arrived(dice::ToLayout(dice::Turn{1, 20, 2})));
    EXPECT_EQ(view.last.round, 2);
    EXPECT_TRUE(view.last.status.startsWith(QStringLiteral("第2轮加赛：")));
    EXPECT_TRUE(view.last.players[0].inRound && view.last.players[1].inRound);

    // The result's entries carry the names "b" and "a". The status still shows 小红, the name from
    // the join reply.
    game.onPacket(Arrived(dice::ToLayout(dice::Result{
        4, 10, {{1, 100002, 3, false, false, -10, "b"}, {4, 100001, 11, true, false, 10, "a"}}})));
    EXPECT_TRUE(view.last.over);
    EXPECT_FALSE(view.last.canRoll);
    EXPECT_EQ(view.last.players[1].silverDelta, 10);
    EXPECT_TRUE(view.last.players[1].won);
    EXPECT_EQ(view.last.status, QStringLiteral("小红 赢了！ 您的银子 +10 两。"));
    // After the result the link closes: that is no failure worth a word.
    game.linkDown();
    EXPECT_EQ(view.last.status, QStringLiteral("小红 赢了！ 您的银子 +10 两。"));
}

TEST_F(DiceGame, RefusalsCallOffsAndLostLinksEndTheGameWithTheirText) {
    struct Case {
        int32_t result;
        QString text;
    };
    const Case cases[] = {
        {dice::kJoinNoGame, QStringLiteral("本桌游戏尚未开始或已经结束。")},
        {dice::kJoinNotSeated, QStringLiteral("您不在这张桌子的这个座位上。")},
        {dice::kJoinWrongTicket, QStringLiteral("游戏凭证不符，无法加入游戏。")},
        {dice::kJoinWrongAddress, QStringLiteral("请从游戏大厅进入游戏。")},
        {dice::kJoinAlreadyJoined, QStringLiteral("您已经在另一个游戏窗口中。")},
        {dice::kJoinBadVersion, QStringLiteral("游戏版本不符，请升级游戏。")},
    };
    // Each refusal code ends the game at once with its own text. A fresh controller is made for
    // each so that no earlier refusal carries over.
    for (const Case& c : cases) {
        RecordingSink sink;
        LastView view;
        DiceGameController game(Line(), sink, view);
        game.linkUp();
        game.onPacket(Arrived(dice::ToLayout(dice::JoinReply{c.result, 0, {}})));
        EXPECT_TRUE(view.last.over);
        EXPECT_EQ(view.last.status, c.text);
        // Nothing after a refusal changes the window.
        game.onPacket(Arrived(dice::ToLayout(dice::Turn{4, 20, 1})));
        EXPECT_FALSE(view.last.canRoll);
    }

    joinAccepted();
    game.onPacket(Arrived(dice::ToLayout(dice::Turn{4, 20, 1})));
    // A call-off after the turn has started ends the game and takes back the right to roll.
    game.onPacket(Arrived(dice::CalledOff(dice::kTableReset)));
    EXPECT_TRUE(view.last.over);
    EXPECT_FALSE(view.last.canRoll);
    EXPECT_EQ(view.last.status, QStringLiteral("本局游戏已取消。"));

    RecordingSink lostSink;
    LastView lostView;
    DiceGameController lost(Line(), lostSink, lostView);
    // The link lost before any join reply gives the cannot-connect text.
    lost.linkDown();
    EXPECT_EQ(lostView.last.status, QStringLiteral("无法连接游戏服务器"));
    DiceGameController dropped(Line(), lostSink, lostView);
    dropped.linkUp();
    dropped.onPacket(Arrived(dice::ToLayout(dice::JoinReply{dice::kJoinAccepted, 5, {}})));
    // Losing the link after an accepted join gives the disconnected text instead. Losing it after
    // a result, as in the earlier test, leaves the text unchanged.
    dropped.linkDown();
    EXPECT_EQ(lostView.last.status, QStringLiteral("与游戏服务器的连接已断开。"));
}

TEST(GameFrames, StreamCutAnywhereGivesThePacketsBack) {
    net::DiceRolled rolled = dice::ToLayout(dice::Rolled{3, {6, 1}, 7, 1, false});
    net::DiceTurn turn = dice::ToLayout(dice::Turn{2, 19, 1});
    QByteArray stream = EncodeFrame(rolled);
    stream.append(QByteArray::fromHex("4F9721C5"));  // keep-alive marker between frames
    stream.append(EncodeFrame(turn));
    // The first frame: length word then an enciphered body padded to whole blocks.
    EXPECT_EQ(static_cast<uint8_t>(stream[0]), 40);  // 13 + 6 * 4 = 37, padded to 40
    // Length word and 40-byte body, the 4-byte marker, then the turn frame, which is also 40
    // bytes.
    EXPECT_EQ(stream.size(), 4 + 40 + 4 + 4 + 40);
    // Every split point from 0 to the full length is tried, including in the middle of a length
    // word, the marker or a body. The reader has to keep partial bytes between feeds and still
    // give back both packets.
    for (qsizetype cut = 0; cut <= stream.size(); ++cut) {
        SCOPED_TRACE(cut);
        FrameReader reader;
        auto packets = reader.feed(stream.left(cut));
        for (auto& p : reader.feed(stream.mid(cut))) packets.push_back(std::move(p));
        ASSERT_EQ(packets.size(), 2u);
        EXPECT_EQ(dice::RolledFrom(*net::UnpackAs<net::DiceRolled>(*packets[0])),
                  (dice::Rolled{3, {6, 1}, 7, 1, false}));
        EXPECT_EQ(dice::TurnFrom(*net::UnpackAs<net::DiceTurn>(*packets[1])),
                  (dice::Turn{2, 19, 1}));
        EXPECT_FALSE(reader.broken());
    }
    // A length no frame can have loses the stream; nothing after it is read.
    for (const char* word : {"00000000", "0C000000", "E9030000", "FFFFFFFF"}) {
        FrameReader reader;
        EXPECT_TRUE(reader.feed(QByteArray::fromHex(word) + EncodeFrame(turn)).empty()) << word;
        EXPECT_TRUE(reader.broken());
        // Once broken, the reader stays broken: even a valid frame fed later gives nothing.
        EXPECT_TRUE(reader.feed(EncodeFrame(turn)).empty());
    }
}

}  // namespace
}  // namespace demo_game
