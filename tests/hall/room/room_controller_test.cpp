// The room controller's packet handler and the users' actions, with fake views, link and
// dialogs.
#include "hall/room/logic/room_controller.h"

#include "hall/room/logic/room_controller_chat.h"
#include "hall/room/logic/room_texts.h"
#include "net/messages/chat.h"
#include "platform/gbk_text.h"
#include "tests/hall/room/room_controller_fixture.h"

namespace hall::room::testing {
namespace {

namespace r = net::room;

using RoomControllerTest = RoomFixture;

// With the link up, entering sends one kMsg25 and one kMsg42, sizes the table list from the room's
// table count, and joins the chat for this server and room.
TEST_F(RoomControllerTest, EnteringSendsTheRoomRequestsAndJoinsTheChat) {
    link.up = true;
    enter();
    ASSERT_EQ(link.ofType(net::msg::kMsg25).size(), 1u);
    const auto state = link.ofType(net::msg::kMsg42);
    ASSERT_EQ(state.size(), 1u);
    EXPECT_EQ(state[0].userNumber, 12);  // the room's table count rides in the header
    EXPECT_EQ(controller->model().tables.size(), 12u);
    ASSERT_TRUE(chat.joined);
    EXPECT_EQ(*chat.joined, std::pair(kServer, kRoom));
    // kMsg74 goes out on entry only in the rooms opened with kind 105 or 106 further down; an
    // ordinary room sends none.
    EXPECT_TRUE(link.ofType(net::msg::kMsg74).empty());

    // A confirmation for another room or user changes nothing.
    link.sent.clear();
    // The sent list was cleared just before, so any reply provoked by this Msg54 for kOwn + 1
    // would show up in the check below.
    auto other = net::Msg54();
    other.userNumber = kOwn + 1;
    other.first = kServer;
    other.second = kRoom;
    deliver(Received(other));
    EXPECT_TRUE(link.sent.empty());
}

TEST_F(RoomControllerTest, RequestsAreDroppedWhileNotLoggedIn) {
    link.up = false;
    enter();
    // With the link down, the click goes no further than the controller: nothing reaches the sent
    // list.
    controller->seatClicked(0, 0);
    EXPECT_TRUE(link.sent.empty());
}

TEST_F(RoomControllerTest, UserListPartsAreTakenOnceAndSeatsOutsideTheRoomAreNotWritten) {
    enter();
    r::RoomUsers part;
    part.part = 1;
    // Of the four entries, this one and the own entry are the only ones that should end up on a
    // seat.
    r::RoomUserEntry seated;
    seated.userNumber = 700;
    seated.name = ToGbk(QStringLiteral("甲"));
    seated.table = 2;
    seated.seat = 1;
    seated.status = r::kReady;
    seated.gameValue = 0;
    r::RoomUserEntry outside = seated;
    outside.userNumber = 701;
    outside.table = 12;  // the room has tables 0..11
    r::RoomUserEntry badSeat = seated;
    badSeat.userNumber = 702;
    // Seat 6 is outside kSeatsPerTable, so the entry is kept in the user list but reset to kFree
    // (checked below).
    badSeat.table = 3;
    badSeat.seat = 6;
    // The own entry's game value and silver are expected on the own seat at 4/0 and in m.own.
    r::RoomUserEntry own = seated;
    own.userNumber = kOwn;
    own.name = ToGbk(QStringLiteral("自己"));
    own.table = 4;
    own.seat = 0;
    own.status = r::kSeated;
    own.gameValue = 777;
    own.silver = 1234;
    part.users = {seated, outside, badSeat, own};
    deliver(Received(r::ToLayout(part)));

    const RoomModel& m = controller->model();
    EXPECT_EQ(seat(2, 1).occupant, QStringLiteral("700"));
    EXPECT_EQ(seat(2, 1).state, r::kReady);
    // Every seat except 2/1 and 4/0 must stay empty, which shows that neither the table-12 entry
    // nor the seat-6 entry was written.
    for (const TableRecord& t : m.tables)
        for (int s = 0; s < kSeatsPerTable; ++s)
            if (!(t.number == 2 && s == 1) && !(t.number == 4 && s == 0)) {
                EXPECT_FALSE(t.seats[size_t(s)].occupied()) << t.number << "/" << s;
            }
    // The user at table 12 stays in the list but with table -1.
    EXPECT_EQ(m.users.find(701)->table, -1);
    EXPECT_EQ(m.users.find(702)->status, r::kFree);
    EXPECT_EQ(m.ownSeatIndex(), 0);
    EXPECT_EQ(seat(4, 0).gameValue, 777);
    EXPECT_EQ(m.own.silver, 1234);
    // Four entries give three users: the own entry lives in m.own, not in the user list.
    EXPECT_EQ(m.users.size(), 3);

    // The same part again is dropped: a user removed meanwhile does not come back.
    m.users.size();
    // A Msg199 with kLinkLost removes user 700 from the list and frees seat 2/1.
    auto left = net::Msg199();
    left.userNumber = 700;
    left.first = r::kLinkLost;
    deliver(Received(left));
    EXPECT_FALSE(m.users.contains(700));
    EXPECT_FALSE(seat(2, 1).occupied());
    // Part 1 was already taken, so delivering it again must not bring user 700 back.
    deliver(Received(r::ToLayout(part)));
    EXPECT_FALSE(m.users.contains(700));
    EXPECT_FALSE(seat(2, 1).occupied());

    // A new part number is taken.
    part.part = 2;
    // Only the part number differs, and that is enough for the same entries to be applied.
    deliver(Received(r::ToLayout(part)));
    EXPECT_TRUE(m.users.contains(700));
}

TEST_F(RoomControllerTest, SatAndStoodUpdateSeatsPasswordsAndStatuses) {
    enter();
    r::SeatEvent sat;
    sat.userNumber = 800;
    sat.nickname = ToGbk(QStringLiteral("乙"));
    sat.face = 3;
    sat.table = 1;
    sat.seat = 2;
    // User 800 owns this password, so the table stores it.
    sat.password = "pw";
    sat.passwordOwner = 800;
    sat.silver = 50;
    seatEvent(net::msg::kMsg58, sat);
    EXPECT_EQ(seat(1, 2).nickname, QStringLiteral("乙"));
    EXPECT_EQ(controller->model().tables[1].password, QStringLiteral("pw"));
    EXPECT_EQ(controller->model().users.find(800)->silver, 50);

    // Sitting elsewhere frees the old seat (and the password the user owned there).
    sat.table = 3;
    sat.seat = 0;
    sat.password.clear();
    sat.passwordOwner = 0;
    // The same user sitting at 3/0 frees 1/2, and table 1 loses its password because its owner
    // left.
    seatEvent(net::msg::kMsg58, sat);
    EXPECT_FALSE(seat(1, 2).occupied());
    EXPECT_TRUE(controller->model().tables[1].password.isEmpty());
    EXPECT_EQ(seat(3, 0).occupant, QStringLiteral("800"));

    // kMsg59 stands the user up: the seat is freed and the user record gets table -1 and kFree.
    seatEvent(net::msg::kMsg59, sat);
    EXPECT_FALSE(seat(3, 0).occupied());
    EXPECT_EQ(controller->model().users.find(800)->table, -1);
    EXPECT_EQ(controller->model().users.find(800)->status, r::kFree);

    // Out of the room's tables, or another room: nothing written.
    for (auto [table, seatIndex, room] :
         {std::tuple{12, 0, kRoom}, {-1, 0, kRoom}, {0, 6, kRoom}, {0, 0, kRoom + 1}}) {
        r::SeatEvent e = sat;
        e.table = table;
        e.seat = seatIndex;
        e.server = kServer;
        e.room = room;
        net::GeneralBody body = r::ToLayout(net::msg::kMsg58, e);
        deliver(Received(body));
    }
    // User 800 had already stood up, so any occupied seat here could only come from one of the
    // rejected events.
    for (const TableRecord& t : controller->model().tables) EXPECT_EQ(t.occupiedCount(), 0);
}

TEST_F(RoomControllerTest, GameStartIsTakenOnceWithTheSeatsGameValue) {
    enter();
    // A second user, ready at 0/1, whose status should follow the game start.
    addUser(900, QStringLiteral("丙"), 0, 1, r::kReady);
    r::SeatEvent own;
    own.userNumber = kOwn;
    own.nickname = ToGbk(QStringLiteral("自己"));
    own.table = 0;
    own.seat = 0;
    // The seat's game value is expected to appear on the started program's command line.
    own.gameValue = 424242;
    seatEvent(net::msg::kMsg58, own);

    // Two kMsg64 for the same seating start the program only once.
    seatEvent(net::msg::kMsg64, own);
    seatEvent(net::msg::kMsg64, own);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].first, QStringLiteral("/hall/games/dice.exe"));
    // The table and seat (0,0), then 7, then the seat's game value 424242 and 4003 come at the end
    // of the command line.
    EXPECT_EQ(started[0].second,
              QStringList{QStringLiteral("127.0.0.1,6000,500001,自己,9,4,0,0,7,424242,4003")});
    // The start moves both the other seated user and the own user to kPlaying.
    EXPECT_EQ(seat(0, 1).state, r::kPlaying);
    EXPECT_EQ(controller->model().users.find(900)->status, r::kPlaying);
    EXPECT_EQ(controller->model().own.status, r::kPlaying);

    // The table ends: everybody seated again, the own user gets the ready button back.
    seatEvent(net::msg::kMsg76, own);
    EXPECT_EQ(seat(0, 0).state, r::kSeated);
    // After kMsg76 the ready button is shown again at table 0.
    EXPECT_EQ(tables.readyShownAt, 0);
}

TEST_F(RoomControllerTest, StartModeTwelveStartsOnSittingWithTheTicketAndOnlyOnce) {
    // Game 6 starts its program as soon as the own user is seated and the seat's ticket is known,
    // not on the game's start message.
    enter(6);
    // The seat reply comes first; the program waits for the own seat event and its ticket.
    deliver(Received(r::ToLayout(r::SitReply{0, kServer, kRoom, 2, 1, r::kSitAccepted, ""})));
    // The reply carries no game value, so nothing can start yet.
    EXPECT_TRUE(started.empty());
    r::SeatEvent own;
    own.userNumber = kOwn;
    own.table = 2;
    own.seat = 1;
    own.gameValue = 31337;
    // The own seat event brings ticket 31337, which completes the pair and starts the program.
    seatEvent(net::msg::kMsg58, own);
    ASSERT_EQ(started.size(), 1u);
    // This start mode adds one more field after 4003, so the line ends in ",0".
    EXPECT_TRUE(started[0].second[0].endsWith(QStringLiteral(",2,1,7,31337,4003,0")))
        << started[0].second[0].toStdString();
    EXPECT_FALSE(tables.readyShownAt);  // these games need no ready button
    // The game's start message starts no second program for the same seating...
    seatEvent(net::msg::kMsg64, own);
    EXPECT_EQ(started.size(), 1u);
    // ...but the next game at that seat starts one.
    seatEvent(net::msg::kMsg76, own);
    // kMsg76 ends the game, so the next kMsg64 counts as a new game at that seat and starts a
    // second program.
    seatEvent(net::msg::kMsg64, own);
    EXPECT_EQ(started.size(), 2u);

    // Seat event first, then the reply: the ticket is known, the start is at once.
    seatEvent(net::msg::kMsg59, own);
    // The user stands, then sits at seat 0 with a new ticket; this time the seat event comes
    // before the reply.
    own.seat = 0;
    own.gameValue = 4242;
    seatEvent(net::msg::kMsg58, own);
    deliver(Received(r::ToLayout(r::SitReply{0, kServer, kRoom, 2, 0, r::kSitAccepted, ""})));
    ASSERT_EQ(started.size(), 3u);
    // The third command line carries the new seat 0 and ticket 4242.
    EXPECT_TRUE(started[2].second[0].contains(QStringLiteral(",2,0,7,4242,")));
}

TEST_F(RoomControllerTest, MissingServerEntryShowsTheError) {
    // With no server entries in the list, the game server address cannot be found.
    list.servers.clear();
    enter();
    auto reply = r::ToLayout(r::SitReply{0, kServer, kRoom, 2, 1, r::kSitStaffWatch, ""});
    // Not staff: 201 is a plain success, no start for game 5.
    deliver(Received(reply));
    EXPECT_TRUE(started.empty());
    r::SeatEvent own;
    own.userNumber = kOwn;
    own.table = 2;
    own.seat = 1;
    // At the game start, the missing server entry produces an error message instead of a program
    // start.
    seatEvent(net::msg::kMsg64, own);
    EXPECT_EQ(
        dialogs.messages,
        QStringList{QStringLiteral("Error to find game server address! ServerID:3, GameID:5")});
}

TEST_F(RoomControllerTest, SeatReplyCodesShowTheirTexts) {
    // For each code: the expected text, whether it is shown as a notice rather than a plain
    // message, and the notice's layout, icon and link.
    struct Case {
        int32_t code;
        QString text;
        bool notice;
        bool compact;
        int icon;
        QString link;
    };
    const Case cases[] = {
        {101, texts::kSeatTaken, false, false, 0, {}},
        {102, texts::kNotSignedUp, true, true, 4, QStringLiteral("http://sign.up")},
        {103, texts::kTooLittleSilver, true, false, 0,
         QStringLiteral("http://centre/gczedit.aspx")},
        {104, texts::kSameAddress, true, false, 1, {}},
        {105, texts::kBlackListed, true, false, 1, {}},
        {106, texts::kSignUpClosed, true, false, 1, {}},
        {107, texts::kLevelTooLow, true, true, 1, {}},
    };
    enter();
    // The messages and notices are cleared on each round, so the checks see only the current
    // code's output.
    for (const Case& c : cases) {
        dialogs.messages.clear();
        dialogs.notices.clear();
        deliver(
            Received(r::ToLayout(r::SitReply{0, kServer, kRoom, 1, 1, c.code, "http://sign.up"})));
        if (c.notice) {
            ASSERT_EQ(dialogs.notices.size(), 1u) << c.code;
            const RoomNotice& n = dialogs.notices[0];
            EXPECT_EQ(n.text, c.text) << c.code;
            // All seat-reply notices count down 10 seconds.
            EXPECT_EQ(n.countdownSeconds, 10);
            EXPECT_EQ(n.compact, c.compact) << c.code;
            EXPECT_EQ(n.icon, c.icon) << c.code;
            EXPECT_EQ(n.cancel, c.code == 103);
            EXPECT_EQ(n.link, c.link) << c.code;
        } else {
            EXPECT_EQ(dialogs.messages, QStringList{c.text});
        }
        // None of the refusal codes seats the own user.
        EXPECT_FALSE(controller->model().ownSeated()) << c.code;
    }
    // Any other code seats the own user with the table's password.
    deliver(Received(r::ToLayout(r::SitReply{kOwn, kServer, kRoom, 1, 3, 0, "secret"})));
    EXPECT_EQ(controller->model().ownSeatIndex(), 3);
    EXPECT_EQ(controller->model().tables[1].password, QStringLiteral("secret"));
    EXPECT_EQ(tables.readyShownAt, 1);
    // Readiness goes out for the own seat.
    controller->readyPressed();
    const auto ready = link.ofType(net::msg::kMsg29);
    ASSERT_EQ(ready.size(), 1u);
    const auto action = r::SeatActionFrom(*net::UnpackAs<net::Msg29>(ready[0]));
    EXPECT_EQ(action.table, 1);
    EXPECT_EQ(action.seat, 3);
}

// Occupants 0..3 of table 0; `leaving` is int2, `left` int5. Game 5: four seats, minimum 2.
TEST_F(RoomControllerTest, LeavingATableFollowsTheSeatCountRules) {
    struct Case {
        int game;
        int leaving;
        int left;
        std::array<int32_t, 4> states;  // afterwards, kFree = gone
    };
    // These short names keep the case table readable; F also marks a seat that must end up empty.
    const int32_t F = r::kFree, S = r::kSeated, R = r::kReady, P = r::kPlaying;
    const Case cases[] = {
        // four seats, fewer left than the minimum: the leaver goes, the others sit again
        {5, 1, 1, {S, F, S, S}},
        {5, r::kWholeTable, 1, {F, F, F, F}},
        // four seats, enough left: only the leaver goes, the others keep playing
        {5, 1, 3, {P, F, P, P}},
        {5, r::kWholeTable, 3, {P, P, P, P}},
        // two seats: the leaver goes, the others are ready again; 99 empties the table
        {6, 1, 3, {R, F, R, R}},
        {6, r::kWholeTable, 3, {F, F, F, F}},
    };
    // Each case re-enters the room with its own game, so the seat rules come from that game.
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.game << " " << c.leaving << " " << c.left);
        enter(c.game);
        for (int s = 0; s < 4; ++s) addUser(600 + s, QStringLiteral("玩家%1").arg(s), 0, s);
        r::SeatEvent start;
        start.table = 0;
        // kMsg66 on table 0 puts the table into play; the P states expected below come from it.
        seatEvent(net::msg::kMsg66, start);
        r::SeatEvent leave;
        // For kWholeTable the header user is the occupant of seat 0; otherwise it is the leaver at
        // seat c.leaving.
        leave.headerUser = 600 + (c.leaving == r::kWholeTable ? 0 : c.leaving);
        leave.table = 0;
        leave.seat = c.leaving;
        // The number of players left is compared against the game's minimum to decide whether the
        // others keep playing.
        leave.playersLeft = c.left;
        seatEvent(net::msg::kMsg71, leave);
        for (int s = 0; s < 4; ++s) {
            const std::optional<RoomUser> user = controller->model().users.find(600 + s);
            // An F seat must be empty, and its user must be kFree with table -1.
            if (c.states[size_t(s)] == F) {
                EXPECT_FALSE(seat(0, s).occupied()) << s;
                EXPECT_EQ(user->status, F) << s;
                EXPECT_EQ(user->table, -1) << s;
            } else {
                EXPECT_EQ(seat(0, s).state, c.states[size_t(s)]) << s;
                EXPECT_EQ(user->status, c.states[size_t(s)]) << s;
            }
        }
        // Every table is emptied before the next case re-enters the room.
        controller->clearAllTables();
    }
}

TEST_F(RoomControllerTest, OwnUserLeavingTheTableStandsAndDropsTheOwnedPassword) {
    enter();
    // Code 0 seats the own user at 5/2 with password "pw", so the own user owns that password.
    deliver(Received(r::ToLayout(r::SitReply{kOwn, kServer, kRoom, 5, 2, 0, "pw"})));
    ASSERT_TRUE(controller->model().ownSeated());
    r::SeatEvent leave;
    leave.headerUser = kOwn;
    leave.table = 5;
    leave.seat = 2;
    leave.playersLeft = 0;
    seatEvent(net::msg::kMsg71, leave);
    EXPECT_FALSE(controller->model().ownSeated());
    // The owner left, so table 5's password is dropped; the ready button is hidden as well.
    EXPECT_TRUE(controller->model().tables[5].password.isEmpty());
    EXPECT_EQ(controller->model().own.status, r::kFree);
    EXPECT_FALSE(tables.readyShownAt);
}

TEST_F(RoomControllerTest, MatchRoomsIgnoreSeatTrafficAndAskForASeatAfterEveryGame) {
    // The room opened with 105 shows the waiting state and sends one kMsg74 on entry.
    enter(5, 105);
    EXPECT_TRUE(tables.waiting);
    EXPECT_EQ(link.ofType(net::msg::kMsg74).size(), 1u);
    r::SeatEvent sat;
    sat.userNumber = 800;
    sat.table = 1;
    sat.seat = 1;
    seatEvent(net::msg::kMsg58, sat);
    // Both the seat event and the seat reply are ignored: table 1 stays empty and the own user is
    // not seated.
    deliver(Received(r::ToLayout(r::SitReply{0, kServer, 105, 1, 1, 0, ""})));
    EXPECT_EQ(controller->model().tables[1].occupiedCount(), 0);
    EXPECT_FALSE(controller->model().ownSeated());

    r::SeatEvent leave;
    leave.headerUser = 12345;  // any user
    leave.table = 1;
    leave.seat = 1;
    // A leave at any table, from any user, sends another kMsg74.
    seatEvent(net::msg::kMsg71, leave);
    EXPECT_EQ(link.ofType(net::msg::kMsg74).size(), 2u);

    // The user's actions do nothing here.
    link.sent.clear();
    // Neither a seat click nor a user command sends anything in this room.
    controller->seatClicked(0, 0);
    controller->userCommand(UserCommand::kAddFriend, 800);
    EXPECT_TRUE(link.sent.empty());
}

TEST_F(RoomControllerTest, AutomaticSeatingRoomsAskForASeatOnEntry) {
    // The room opened with 106 also sends one kMsg74 on entry, but without the waiting state.
    enter(5, 106);
    EXPECT_EQ(link.ofType(net::msg::kMsg74).size(), 1u);
    EXPECT_FALSE(tables.waiting);
}

TEST_F(RoomControllerTest, NoticeSplitsItsLinkAtTheFirstHash) {
    enter();
    for (auto [text, shown, linkText] :
         {std::tuple{"通知#http://a#b", "通知", "http://a#b"}, {"只有通知", "只有通知", "NULL"}}) {
        dialogs.notices.clear();
        auto notice = net::Msg141();
        notice.text = ToGbk(QString::fromUtf8(text));
        deliver(Received(notice));
        ASSERT_EQ(dialogs.notices.size(), 1u);
        EXPECT_EQ(dialogs.notices[0].text, QString::fromUtf8(shown));
        EXPECT_EQ(dialogs.notices[0].link, QString::fromUtf8(linkText));
        // Server notices count down 30 seconds and have a close button and no cancel, unlike the
        // 10-second seat-reply notices.
        EXPECT_EQ(dialogs.notices[0].countdownSeconds, 30);
        EXPECT_TRUE(dialogs.notices[0].closeButton);
        EXPECT_FALSE(dialogs.notices[0].cancel);
    }
}

TEST_F(RoomControllerTest, OwnUserEventsClearStandOrReady) {
    enter();
    // This accepted reply puts the own user at table 2, which the prompts below are compared
    // against.
    deliver(Received(r::ToLayout(r::SitReply{0, kServer, kRoom, 2, 0, 0, ""})));
    auto event = net::Msg199();
    event.userNumber = kOwn;
    // The prompt's text carries a table number; readiness is sent only when it matches the own
    // table.
    event.first = r::kReadyPrompt;
    event.text = "3";  // not the own table
    deliver(Received(event));
    EXPECT_TRUE(link.ofType(net::msg::kMsg29).empty());
    // Table 2 matches: one kMsg29 goes out and the ready button is shown at table 2.
    event.text = "2";
    deliver(Received(event));
    EXPECT_EQ(link.ofType(net::msg::kMsg29).size(), 1u);
    EXPECT_EQ(tables.readyShownAt, 2);

    // The stand-up prompt sends one kMsg28.
    event.first = r::kStandUpPrompt;
    deliver(Received(event));
    EXPECT_EQ(link.ofType(net::msg::kMsg28).size(), 1u);

    // Logged in elsewhere: the text is shown, the own seat is dropped and the room closes.
    event.first = r::kLoggedInElsewhere;
    deliver(Received(event));
    EXPECT_EQ(dialogs.messages, QStringList{texts::kLoggedInElsewhere});
    EXPECT_FALSE(controller->model().ownSeated());
    EXPECT_FALSE(controller->roomOpen());
}

TEST_F(RoomControllerTest, ServerStandUpClearsTheOwnedPasswordAndShowsAForeignText) {
    enter();
    deliver(Received(r::ToLayout(r::SitReply{kOwn, kServer, kRoom, 2, 0, 0, "pw"})));
    // The StoodUp text is shown as given, and the password the own user owned at table 2 is
    // dropped with the seat.
    deliver(Received(r::ToLayout(r::StoodUp{kOwn, ToGbk(QStringLiteral("您被请出了座位"))})));
    EXPECT_FALSE(controller->model().ownSeated());
    EXPECT_TRUE(controller->model().tables[2].password.isEmpty());
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("您被请出了座位")});
}

TEST_F(RoomControllerTest, ChatMessagesGoToTheChatPort) {
    enter();
    auto line = net::Msg1513();
    // Type 1513 is passed to the chat port, not handled by the room.
    deliver(Received(line));
    EXPECT_EQ(chat.chatTypes, std::vector<int32_t>{1513});
}

}  // namespace
}  // namespace hall::room::testing

namespace hall::room::testing {
namespace {

TEST_F(RoomControllerTest, ChatLinkJoinsAndAppliesTheRoomRulesToInvitationsAndPrivateLines) {
    // The chat link shares the fake link with the room, so its join packet shows up among the sent
    // packets.
    RoomChatLink link2(link, *controller,
                       {kOwn, 1, 9, QStringLiteral("账号"), QStringLiteral("pw")});
    std::vector<int32_t> passed;
    // lines records every chat packet that the link passes on after the room rules.
    link2.lines = [&](const net::Packet& p) { passed.push_back(p.type); };
    // The chat is set before entering, so entering joins through link2.
    controller->setChat(&link2);
    enter();
    const auto joins = link.ofType(net::msg::kMsg1501);
    ASSERT_EQ(joins.size(), 1u);
    const net::chat::Join join = net::chat::JoinFrom(*net::UnpackAs<net::Msg1501>(joins[0]));
    EXPECT_EQ(join.server, kServer);
    EXPECT_EQ(join.room, kRoom);
    EXPECT_EQ(FromGbk(join.name), QStringLiteral("账号"));

    net::chat::Invitation invitation{
        901, kOwn, kServer, kRoom, 3, ToGbk(QStringLiteral("甲")), ToGbk(QStringLiteral("自己"))};
    deliver(Received(net::chat::ToInvitationLine(invitation)));
    // The table is shown counted from 1, so table 3 reads as 第 4 桌子.
    EXPECT_EQ(dialogs.invitations, QStringList{QStringLiteral("甲 邀请 自己 加入到第 4 桌子。")});

    deliver(Received(net::room::BlackList({902})));
    net::chat::Whisper whisper;
    whisper.sender = 902;
    // User 902 is black-listed, so the whisper from 902 is dropped and only the one from 903
    // passes, as a single 1511 line.
    deliver(Received(net::chat::ToWhisperLine(whisper)));
    whisper.sender = 903;
    deliver(Received(net::chat::ToWhisperLine(whisper)));
    EXPECT_EQ(passed, std::vector<int32_t>{1511});

    // No seat was taken in this test, and the invitation sent for 903 carries table 0.
    controller->userCommand(UserCommand::kInvite, 903);
    const auto invites = link.ofType(net::msg::kMsg1509);
    ASSERT_EQ(invites.size(), 1u);
    EXPECT_EQ(net::chat::InvitationFrom(*net::UnpackAs<net::Msg1509>(invites[0])).table, 0);
}

}  // namespace
}  // namespace hall::room::testing
