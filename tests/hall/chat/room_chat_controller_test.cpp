// The room chat's rules with a fake link, pane, context and clock: what is sent, what is shown.
#include "hall/chat/logic/room_chat_controller.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <map>

#include "hall/chat/logic/chat_texts.h"
#include "hall/chat/logic/private_chat_controller.h"
#include "platform/gbk_text.h"
#include "tests/hall/chat/chat_fakes.h"
#include "tests/support/fake_clock.h"

using namespace hall::chat;
using namespace chat_fakes;
namespace chat = net::chat;

namespace {

// kStaff is a number that the tests below show is exempt from the length, games and pace rules;
// kOwn is an ordinary user.
constexpr int32_t kOwn = 100005;
constexpr int32_t kStaff = 700003;
// Windows by partner; closing one removes it.
struct FakeWindows : PrivateChatWindows {
    // The windows hold a reference to the fixture's pointer, not the controller, because they are
    // built before any controller exists; make() fills the pointer in afterwards.
    explicit FakeWindows(RoomChatController*& chat) : chat_(chat) {}
    struct Window {
        FakePrivateView view;
        std::unique_ptr<PrivateChatController> controller;
    };
    // Windows are keyed by partner name. Clearing the map stands for closing them, so the next
    // whisper must call create again.
    std::map<QString, std::unique_ptr<Window>> open;
    int created = 0;
    QString active;
    PrivateChatController* find(const QString& p) override {
        const auto it = open.find(p);
        return it == open.end() ? nullptr : it->second->controller.get();
    }
    // Each new window gets its own controller bound to the current room chat. It is initialised at
    // once, and created counts how many were made so tests can tell reuse from a new window.
    PrivateChatController* create(const QString& p) override {
        auto w = std::make_unique<Window>();
        w->controller = std::make_unique<PrivateChatController>(p, *chat_, w->view);
        w->controller->initialise();
        ++created;
        return (open[p] = std::move(w))->controller.get();
    }
    void show(PrivateChatController&) override {}
    // With active left empty no window has focus, so activeWindow returns nullptr.
    PrivateChatController* activeWindow() override { return find(active); }
    FakePrivateView& view(const QString& p) { return open.at(p)->view; }

  private:
    RoomChatController*& chat_;
};

// The message is packed and copied into a Packet as if it had been read off the link, then its
// header is unpacked, so handlePacket sees what a real receive would give it.
template <class M>
net::Packet Received(M message) {
    message.packHeader();
    net::Packet packet;
    packet.copyReceived(message);
    packet.unpackHeader();
    return packet;
}

class RoomChatTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        make(kOwn);
    }
    // chatPtr_ is cleared before the old controller is replaced so no window can reach a destroyed
    // one. Pane and windows are reattached to the new controller. Face 7 and member level 1
    // reappear in later packets.
    void make(int32_t number) {
        ChatIdentity own;
        own.number = number;
        own.name = QStringLiteral("自己");
        own.password = QStringLiteral("pw");
        own.gender = 1;
        own.face = 7;
        own.memberLevel = 1;
        chatPtr_ = nullptr;
        chat_ = std::make_unique<RoomChatController>(
            own, context_, link_, pace_, alerts_,
            RoomChatSettings{QStringLiteral("http://web"), dir_.filePath("NoTalk.ini")});
        chatPtr_ = chat_.get();
        chat_->setPane(&pane_);
        chat_->setPrivateWindows(&windows_);
    }
    // The place is game 12, server 3, room 4 and the kind. The sent-line test checks these
    // numbers, and kinds 2, 3 and 5 are the silent rooms.
    void enter(int kind = 0) { chat_->roomEntered(RoomPlace{12, 3, 4, kind}); }
    void type(const QString& text) {
        pane_.input = text;
        chat_->sendPressed();
    }

    QTemporaryDir dir_;
    // The rate limit reads this fake clock, so tests move clock_.now forward to get past the pace
    // between lines.
    test_support::FakeClock clock_{1'000'000};
    ChatRateLimit pace_{clock_};
    FakeLink link_;
    FakeContext context_;
    FakeAlerts alerts_;
    FakePane pane_;
    RoomChatController* chatPtr_ = nullptr;
    // Members start in declaration order, so chatPtr_ must come before windows_, which binds to
    // it, and chat_ comes last.
    FakeWindows windows_{chatPtr_};
    std::unique_ptr<RoomChatController> chat_;
};

TEST_F(RoomChatTest, EnteringJoinsTheRoomsChat) {
    enter();
    ASSERT_EQ(link_.types(), std::vector<int32_t>{1501});
    const Sent& join = link_.sent[0];
    EXPECT_EQ(join.texts[0], ToGbk(QStringLiteral("自己")));
    EXPECT_EQ(join.texts[1], "pw");
    // The remaining ten of the 17 ints are zero-filled by the array literal, so they are checked
    // as zero too.
    EXPECT_EQ(join.ints, (std::array<int32_t, 17>{1, 1, 3, 4, 0, 0, 7}));  // gender .. face
}

TEST_F(RoomChatTest, LineLimitsByBytesGamesAndStaff) {
    // Limits count GBK bytes, not characters: 100 ASCII letters or 50 of these two-byte characters
    // pass, and one byte more is refused.
    const QString fifty = QString(50, QChar(0x4E2D));  // 中 x 50 = 100 GBK bytes
    struct Case {
        int32_t own;
        QString text;
        int32_t games;
        bool sent;
        QString shown;  // the refusal line, if any
    };
    const QString tooLong = texts::kRoomLineTooLong;
    const QString twenty = texts::kHintMark + texts::kTwentyGames;
    const Case cases[] = {
        {kOwn, QString(100, u'a'), 20, true, {}},
        {kOwn, QString(101, u'a'), 20, false, tooLong},
        {kOwn, fifty, 20, true, {}},
        {kOwn, fifty + u'a', 20, false, tooLong},
        {kOwn, QStringLiteral("hi"), 19, false, twenty},
        {kOwn, QStringLiteral("hi"), 20, true, {}},
        {kStaff, QString(300, u'a'), 0, true, {}},
    };
    // Each row gets a fresh link and pane, moves ten seconds on so the pace never decides, and
    // rebuilds the controller with the row's own number and games count.
    for (const Case& c : cases) {
        link_ = FakeLink{};
        pane_ = FakePane{};
        clock_.now += 10'000;
        context_.games = c.games;
        make(c.own);
        enter();
        type(c.text);
        // A sent line means exactly one 1503 after the 1501 join; a refused line leaves the join
        // alone.
        const bool sent = link_.types() == std::vector<int32_t>{1501, 1503};
        EXPECT_EQ(sent, c.sent) << c.text.size() << " chars, " << c.games << " games";
        EXPECT_EQ(pane_.last(), c.shown);
        // A refused line stays in the input; a sent one is cleared.
        EXPECT_EQ(pane_.input.isEmpty(), c.sent);
    }
}

TEST_F(RoomChatTest, SentLineCarriesTheRoomAndTheOwnUser) {
    enter();
    type(QStringLiteral("你好"));
    ASSERT_EQ(link_.sent.size(), 2u);
    const Sent& line = link_.sent[1];
    EXPECT_EQ(line.texts[0], "100005");
    EXPECT_EQ(line.texts[2], ToGbk(QStringLiteral("你好")));
    EXPECT_EQ(line.ints[0], 12);        // game
    EXPECT_EQ(line.ints[1], 0x67697F);  // colour
    EXPECT_EQ(line.ints[2], 3);         // server
    EXPECT_EQ(line.ints[3], 4);         // room
    EXPECT_EQ(line.ints[4], -1);
    EXPECT_EQ(line.ints[5], -1);
}

// A fresh ChatRateLimit per row exempts the first line, so only the gap decides the second: 4999
// ms is refused, exactly 5000 passes, and staff pass even with no gap.
TEST_F(RoomChatTest, PaceOfFiveSecondsAfterAnExemptFirstLine) {
    struct Case {
        int32_t own;
        int64_t apartMs;
        bool secondSent;
    };
    const Case cases[] = {
        {kOwn, 4'000, false}, {kOwn, 4'999, false}, {kOwn, 5'000, true}, {kStaff, 0, true}};
    for (const Case& c : cases) {
        ChatRateLimit fresh(clock_);  // a new process: the first line is exempt
        FakeLink link;
        FakePane pane;
        clock_.now = 3'000'000;  // whole seconds, as the counter keeps them
        RoomChatController chat({c.own, QStringLiteral("自己")}, context_, link, fresh, alerts_,
                                RoomChatSettings{});
        chat.setPane(&pane);
        chat.roomEntered(RoomPlace{12, 3, 4, 0});
        pane.input = QStringLiteral("一");
        chat.sendPressed();
        clock_.now += c.apartMs;
        pane.input = QStringLiteral("二");
        chat.sendPressed();
        const std::vector<int32_t> expected = c.secondSent ? std::vector<int32_t>{1501, 1503, 1503}
                                                           : std::vector<int32_t>{1501, 1503};
        EXPECT_EQ(link.types(), expected) << c.own << " " << c.apartMs;
        // A refused second line shows the too-fast box and sends nothing; an accepted one shows no
        // box.
        EXPECT_EQ(pane.boxes.isEmpty(), c.secondSent);
        if (!c.secondSent) EXPECT_EQ(pane.boxes.value(0), texts::kTooFast);
    }
}

// From staff, a line starting with '@' sends a 40 before its 1503, and a second one right away is
// not paced. From kOwn the same text is just one 1503.
TEST_F(RoomChatTest, StaffAnnouncementGoesTwiceUnpaced) {
    make(kStaff);
    enter();
    type(QStringLiteral("@维护通知"));
    type(QStringLiteral("@再说一次"));
    EXPECT_EQ(link_.types(), (std::vector<int32_t>{1501, 40, 1503, 40, 1503}));

    // From anybody else it is an ordinary line.
    link_ = FakeLink{};
    make(kOwn);
    clock_.now += 10'000;
    enter();
    type(QStringLiteral("@维护通知"));
    EXPECT_EQ(link_.types(), (std::vector<int32_t>{1501, 1503}));
}

// With no room entered nothing is sent; the line is echoed locally in black.
TEST_F(RoomChatTest, SilentRoomsAndNoRoom) {
    // In no room the line is echoed locally and nothing goes out.
    type(QStringLiteral("在吗"));
    EXPECT_TRUE(link_.sent.empty());
    EXPECT_EQ(pane_.last(), QStringLiteral("你说道：在吗"));
    EXPECT_EQ(pane_.lines.back()[0].colour, kBlack);

    // Match rooms and automatic seating: the buttons do nothing.
    for (int kind : {2, 3, 5}) {
        link_ = FakeLink{};
        enter(kind);
        type(QStringLiteral("hi"));
        chat_->loudspeakerChosen(QStringLiteral("喇叭"), 0x00FF00);
        EXPECT_EQ(link_.types(), std::vector<int32_t>{1501}) << kind;
        EXPECT_EQ(pane_.input, QStringLiteral("hi"));
    }
    // A match room drops what reaches the room page without a word, staff excepted.
    link_ = FakeLink{};
    enter(2);
    chat_->sendRoomChat(QStringLiteral("hi"), false, kOwnChatColour);
    EXPECT_EQ(link_.types(), std::vector<int32_t>{1501});
}

// After a loss the next send reconnects, rejoins with 1501, then sends the line, in that order.
// The five-second step lets the second line pass the pace, so a missing second kConnect shows the
// link was reused.
TEST_F(RoomChatTest, NextLineAfterALossReconnectsAndJoinsFirst) {
    enter();
    chat_->chatLinkLost();
    EXPECT_FALSE(link_.up);
    link_.events.clear();
    type(QStringLiteral("回来了"));
    EXPECT_EQ(link_.events, (std::vector<int>{kConnect, 1501, 1503}));
    // The link is up again: no second reconnection.
    clock_.now += 5'000;
    type(QStringLiteral("再来"));
    EXPECT_EQ(link_.events, (std::vector<int>{kConnect, 1501, 1503, 1503}));
}

// With a joiner set, the controller sends no 1501 of its own on entry. After a loss it calls the
// joiner once with the place, and the joiner's pushed 1501 lands between the connect and the line.
TEST_F(RoomChatTest, TheRoomPageJoinsWhenItHasTheLink) {
    // The room page joined on entry; after a loss it is asked to join again, before the line.
    std::vector<RoomPlace> joins;
    chat_->setRoomJoiner([&](const RoomPlace& at) {
        joins.push_back(at);
        link_.events.push_back(1501);
    });
    enter();
    EXPECT_TRUE(joins.empty());
    EXPECT_TRUE(link_.sent.empty());
    chat_->chatLinkLost();
    type(QStringLiteral("回来了"));
    EXPECT_EQ(link_.events, (std::vector<int>{kConnect, 1501, 1503}));
    ASSERT_EQ(joins.size(), 1u);
    EXPECT_EQ(joins[0], (RoomPlace{12, 3, 4, 0}));
}

// The loudspeaker packet carries the colour in ints[1] and the text in texts[2].
TEST_F(RoomChatTest, LoudspeakerAndBlessingRequests) {
    enter();
    chat_->loudspeakerChosen(QStringLiteral("全服喇叭"), 0x00FF00);
    ASSERT_EQ(link_.types(), (std::vector<int32_t>{1501, 1517}));
    EXPECT_EQ(link_.sent[1].ints[1], 0x00FF00);
    EXPECT_EQ(link_.sent[1].texts[2], ToGbk(QStringLiteral("全服喇叭")));

    // Blessings skip the pace and the games rule.
    context_.games = 0;
    chat_->sendBlessing(chat::ReceiverKind::kByNumber, QStringLiteral("100007"), QString(), 9);
    ASSERT_EQ(link_.types(), (std::vector<int32_t>{1501, 1517, 1519}));
    const Sent& b = link_.sent[2];
    EXPECT_EQ(b.texts[4], "100007");
    EXPECT_EQ(b.ints[1], 9);
    EXPECT_EQ(b.ints[16], 1);
}

// A sender of 700008 is drawn in the staff colour, a black-listed sender adds no line, a white
// loudspeaker gets its own colour, and a call addressed to kOwn is shown and chimes once.
TEST_F(RoomChatTest, ReceivedLinesAndTheirKinds) {
    enter();
    chat::RoomLine line{100007, ToGbk(QStringLiteral("别人")), ToGbk(QStringLiteral("嗨")), 12};
    chat_->handlePacket(Received(chat::ToRelayedLine(line)));
    EXPECT_EQ(pane_.lines.back(),
              PaneLine(QStringLiteral("别人"), QStringLiteral("嗨"), LineKind::kChat, 0));
    line.sender = 700008;
    chat_->handlePacket(Received(chat::ToRelayedLine(line)));
    EXPECT_EQ(pane_.lines.back()[1].colour, kStaffTextColour);

    // A black-listed sender is not shown.
    context_.black = {100009};
    line.sender = 100009;
    const int before = pane_.lines.size();
    chat_->handlePacket(Received(chat::ToRelayedLine(line)));
    EXPECT_EQ(pane_.lines.size(), before);

    chat_->handlePacket(Received(chat::ToLayout(chat::Loudspeaker{"a", "b", 0xFFFFFF})));
    EXPECT_EQ(pane_.lines.back()[1].colour, kWhiteSpeakerColour);
    chat_->handlePacket(Received(chat::SystemNotice("sys")));
    EXPECT_EQ(pane_.last(), QStringLiteral("【系统提示】sys"));
    chat_->handlePacket(Received(chat::ToLayout(chat::Blessing{"a", "b", "", "bless", true})));
    EXPECT_EQ(pane_.last(), QStringLiteral("【祝福语】[a] 为 [b] 发出祝福：bless"));
    chat_->handlePacket(Received(chat::ToLayout(chat::ServerNotice{"srv", "down"})));
    EXPECT_EQ(pane_.last(), QStringLiteral("[srv] 通知：down"));

    chat::Call call{100007, kOwn, 3, 4, "caller", "come"};
    chat_->handlePacket(Received(chat::ToCallLine(call)));
    EXPECT_EQ(pane_.last(), QStringLiteral("[caller]呼叫come"));
    EXPECT_EQ(alerts_.chimes, 1);
}

// Two whispers from one partner share a window, and each one chimes and adds a note. The face code
// stays in the text, and the sender's level 2 is recorded for rendering.
TEST_F(RoomChatTest, WhispersOpenOneWindowPerPartner) {
    enter();
    context_.numbers[QStringLiteral("朋友")] = 100007;
    chat::Whisper w{100007, kOwn, 3, 4, 2, ToGbk(QStringLiteral("朋友")), "hello \\=c01"};
    chat_->handlePacket(Received(chat::ToWhisperLine(w)));
    chat_->handlePacket(Received(chat::ToWhisperLine(w)));
    EXPECT_EQ(windows_.created, 1);
    FakePrivateView& view = windows_.view(QStringLiteral("朋友"));
    ASSERT_EQ(view.lines.size(), 2);
    EXPECT_EQ(PlainText(view.lines[0]), QStringLiteral("[朋友]说道：hello \\=c01"));
    EXPECT_EQ(view.levels[0], 2);  // rendered for the sender's tier
    EXPECT_EQ(alerts_.chimes, 2);
    EXPECT_EQ(alerts_.notes.size(), 2);

    // Closed, then a new line: a new window.
    windows_.open.clear();
    chat_->handlePacket(Received(chat::ToWhisperLine(w)));
    EXPECT_EQ(windows_.created, 2);

    // Blocked in NoTalk.ini: dropped, no sound.
    windows_.view(QStringLiteral("朋友")).blockText.clear();
    // Blocking from the window flips its button to the unblock text. The next whisper is dropped
    // with no chime, and the line count stays at 1.
    windows_.find(QStringLiteral("朋友"))->blockPressed();
    EXPECT_EQ(windows_.view(QStringLiteral("朋友")).blockText, texts::kUnblock);
    const int chimes = alerts_.chimes;
    chat_->handlePacket(Received(chat::ToWhisperLine(w)));
    EXPECT_EQ(alerts_.chimes, chimes);
    EXPECT_EQ(windows_.view(QStringLiteral("朋友")).lines.size(), 1);
}

// An echo of one's own whisper goes only to the active private window. It opens no window under
// the nickname, is drawn at the own tier 1 and does not chime.
TEST_F(RoomChatTest, OwnWhisperEchoShowsInTheActivePrivateWindow) {
    enter();
    chat_->openPrivateChat(QStringLiteral("朋友"));
    // Named by the server with the own nickname, which differs from the account name.
    chat::Whisper echo{kOwn, 100007, 3, 4, 4, ToGbk(QStringLiteral("自己的昵称")), "mine"};
    chat_->handlePacket(Received(chat::ToWhisperLine(echo)));
    EXPECT_TRUE(windows_.view(QStringLiteral("朋友")).lines.isEmpty());  // not the active window
    EXPECT_EQ(windows_.find(QStringLiteral("自己的昵称")), nullptr);
    windows_.active = QStringLiteral("朋友");
    chat_->handlePacket(Received(chat::ToWhisperLine(echo)));
    ASSERT_EQ(windows_.view(QStringLiteral("朋友")).lines.size(), 1);
    EXPECT_EQ(windows_.view(QStringLiteral("朋友")).levels[0], 1);  // the own tier
    EXPECT_EQ(alerts_.chimes, 0);
}

// Private lines allow 200 GBK bytes, twice the room limit: 100 two-byte characters pass and 201
// letters fail. Fewer than 20 games is still refused.
TEST_F(RoomChatTest, PrivateWindowSendRules) {
    enter();
    context_.numbers[QStringLiteral("朋友")] = 100007;
    chat_->openPrivateChat(QStringLiteral("朋友"));
    PrivateChatController& window = *windows_.find(QStringLiteral("朋友"));
    FakePrivateView& view = windows_.view(QStringLiteral("朋友"));
    EXPECT_EQ(window.title(), QStringLiteral("和 [朋友] 聊天"));
    EXPECT_EQ(view.blockText, texts::kBlock);

    struct Case {
        QString text;
        int32_t games;
        bool sent;
    };
    const Case cases[] = {{QString(200, u'x'), 20, true},
                          {QString(201, u'x'), 20, false},
                          {QString(100, QChar(0x4E2D)), 20, true},
                          {QStringLiteral("hi"), 19, false}};
    for (const Case& c : cases) {
        link_.sent.clear();
        context_.games = c.games;
        view.input = c.text;
        window.sendPressed();
        EXPECT_EQ(!link_.sent.empty(), c.sent) << c.text.size() << " " << c.games;
    }
    link_.sent.clear();
    context_.games = 20;
    view.input = QStringLiteral("悄悄话");
    window.sendPressed();
    // The whisper goes out as 1508 with the own number and the partner number looked up in
    // context_.numbers, and the input is cleared.
    ASSERT_EQ(link_.types(), std::vector<int32_t>{1508});
    EXPECT_EQ(link_.sent[0].texts[2], ToGbk(QStringLiteral("悄悄话")));
    EXPECT_EQ(link_.sent[0].ints[0], kOwn);
    EXPECT_EQ(link_.sent[0].ints[1], 100007);
    EXPECT_EQ(link_.sent[0].ints[4], 1);  // own member level
    EXPECT_TRUE(view.input.isEmpty());

    // Picking tier 1, face 7 puts the code "\=b07" into the input rather than sending it.
    window.faceChosen(1, 7);
    EXPECT_EQ(view.input, QStringLiteral("\\=b07"));
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
