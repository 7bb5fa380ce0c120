// The chat server end to end: a centre in-process, halls played by net/ with a game link in a
// room and a chat link joined to that room's chat.
#include "centre/chat/chat_server.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include "centre/chat/chat_rules.h"
#include "centre/service/service_store.h"
#include "centre/store/database.h"
#include "formats/blessing_catalogue.h"
#include "net/gbk.h"
#include "net/messages/chat.h"
#include "net/messages/game_server_login.h"
#include "net/messages/room_entry.h"
#include "tests/centre/centre_test_support.h"

namespace centre {
namespace {

using centre_test::Client;
using centre_test::RunningCentre;
namespace chat = net::chat;
namespace rules = chat_rules;

// An account seeded in the centre's data. number is the user number the server knows it by, and
// nickname is the name the server puts on its lines; tests compare it after converting from GBK.
struct Player {
    const char* account;
    const char* password;
    int32_t number;
    const char* nickname;
};
const Player kPlayer0{"player0", "Play2026ok", 100000, "阿拉小弟"};        // 5000 silver
const Player kLanzuan{"lanzuan", "Blue2026ok", 100001, "蓝色海洋"};        // 12000, tier 1
const Player kHuangzuan{"huangzuan", "Yellow2026ok", 100002, "金色阳光"};  // 50000, tier 2
const Player kXiaoming{"xiaoming", "123456", 100005, "小明"};              // 800
const Player kStaff{"staff00", "Staff2026ok", 700000, "客服00"};

// Chat and login texts travel as GBK, so UTF-8 literals are converted before sending and replies
// are converted back before comparing.
std::string Gbk(std::string_view utf8) { return net::Utf8ToGbk(utf8); }

// A hall: logged in on server 1, in `room`, its chat link joined with route slot `slot`.
struct Hall {
    // The game link logs in under the guest number and then enters `room` with the real user
    // number. The chat join comes last, since the join test shows the server takes a join only
    // from a user already in that room at the game link's address.
    Hall(RunningCentre& centre, const Player& p, int room, uint8_t slot, bool joinChat = true)
        : game(centre.gameServerPort(1)), chat(centre.chatPort()), player(p), slot(slot) {
        net::game_login::Request login;
        login.userNumber = net::kGuestUserNumber;
        login.clientKind = 1;
        login.accountName = Gbk(p.account);
        login.password = Gbk(p.password);
        auto loginMessage = net::game_login::ToLayout(login);
        EXPECT_TRUE(game.send(loginMessage));
        // nextOn skips whatever else arrives before the login reply.
        EXPECT_TRUE(nextOn(game, net::msg::kGameServerLoginReply)) << p.account;
        net::room_entry::Request enter;
        enter.userNumber = p.number;
        enter.server = 1;
        enter.room = room;
        auto enterMessage = net::room_entry::ToLayout(enter);
        EXPECT_TRUE(game.send(enterMessage));
        auto reply = nextOn(game, net::msg::kEnterRoomReply);
        EXPECT_TRUE(
            reply &&
            net::room_entry::FromLayout(*net::UnpackAs<net::EnterRoomReply>(*reply)).entered())
            << p.account;
        // Always joins server 1's chat, matching the game link's server.
        if (joinChat) join(1, room);
    }
    void join(int server, int room) {
        net::Msg1501 message =
            chat::ToLayout(chat::Join{player.number, 1, server, room, 1, Gbk(player.nickname), ""});
        send(message);
    }
    void send(net::Packet& message) {
        // Stamps this hall's slot on each request. next() checks every reply against the same
        // slot, so each hall sees only replies routed to itself.
        message.routeSlot = slot;
        EXPECT_TRUE(chat.send(message));
    }
    // The next packet of that type on the link (others skipped); null when none comes.
    static std::unique_ptr<net::Packet> nextOn(Client& link, int32_t type, int ms = 3000) {
        // Returns on the first packet of `type`. Each packet of another type restarts the wait, so
        // the total wait can exceed `ms`.
        for (auto p = link.receive(ms); p; p = link.receive(ms))
            if (p->type == type) return p;
        return nullptr;
    }
    template <class M>
    std::optional<M> next(int ms = 3000) {
        auto p = nextOn(chat, M::kType, ms);
        if (!p) return std::nullopt;
        // A reply on the wrong slot is recorded as a failure but is still unpacked and returned.
        EXPECT_EQ(p->routeSlot, slot) << "type " << M::kType << " to " << player.account;
        return net::UnpackAs<M>(*p);
    }
    // Nothing arrives on the chat link for a while.
    bool hearsNothing(int ms = 300) { return chat.receive(ms) == nullptr; }
    // The system notice the server refused a request with (UTF-8), or "" when none came.
    // The system notice the server refused a request with (UTF-8), or "" when none came;
    // blessings heard meanwhile are passed over.
    std::string refusal() {
        // Each next() waits up to 3 s, so a refusal that never comes costs one time-out and gives
        // "".
        for (auto notice = next<net::Msg1520>(); notice; notice = next<net::Msg1520>()) {
            const chat::Blessing read = chat::BlessingFrom(*notice);
            if (!read.isBlessing) return net::GbkToUtf8(read.text);
        }
        return "";
    }
    chat::RoomLine line(std::string_view utf8Text) const {
        return {
            player.number, Gbk(player.nickname), Gbk(utf8Text), 1, chat::kOrdinaryLineColour, 1, 1};
    }
    Client game;
    Client chat;
    Player player;
    uint8_t slot;
};

// Read through onLoop, so the count is taken on the server's own thread.
size_t Joined(RunningCentre& centre) {
    size_t n = 0;
    centre.onLoop([&](CentreApp& app) { n = app.chatServer().joinedCount(); });
    return n;
}

// Joins are taken in the order the links are served: wait until all have been.
void WaitForJoins(RunningCentre& centre, size_t count) {
    // Polls every 10 ms for up to 300 tries, about 3 s, before asserting. A line sent before every
    // join lands would reach fewer listeners than the test expects.
    for (int i = 0; i < 300 && Joined(centre) < count; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_EQ(Joined(centre), count);
}

void AllowAnyRate(RunningCentre& centre) {
    // Raises the rate limits far above the tests' pace, so cases sent back to back are judged on
    // length or payment rather than speed.
    centre.onLoop([](CentreApp& app) { app.chatServer().setRates({1000, 1000, 1000}); });
}

int64_t Wallet(RunningCentre& centre, int32_t user) {
    int64_t silver = -1;
    centre.onLoop([&](CentreApp&) {
        // Opens the centre's database file on the loop thread, so the read does not interleave
        // with the server's writes. bank() is dereferenced directly, so the user must exist.
        Database db(centre.dataDir() / "centre.sqlite");
        silver = ServiceStore(db).bank(user)->silver;
    });
    return silver;
}

TEST(ChatServer, RoomLineReachesItsRoomWithEachUsersSlotAndTheSendersOwnName) {
    RunningCentre centre;
    // a and b share room 1 on different slots, while elsewhere sits in room 3 and must hear
    // nothing.
    Hall a(centre, kPlayer0, 1, 4), b(centre, kLanzuan, 1, 7), elsewhere(centre, kHuangzuan, 3, 5);
    WaitForJoins(centre, 3);

    chat::RoomLine said = a.line("大家好");
    said.name = Gbk("冒名");  // the server names the sender itself
    net::Msg1503 message = chat::ToRoomLine(said);
    a.send(message);
    // The sender hears its own line too, and each hall gets it on its own slot, which next()
    // checks.
    for (Hall* hall : {&a, &b}) {
        auto heard = hall->next<net::Msg1513>();
        ASSERT_TRUE(heard) << hall->player.account;
        const chat::RoomLine line = chat::RoomLineFrom(*heard);
        EXPECT_EQ(line.sender, kPlayer0.number);
        EXPECT_EQ(net::GbkToUtf8(line.name), kPlayer0.nickname);
        EXPECT_EQ(net::GbkToUtf8(line.text), "大家好");
    }
    // 300 ms of silence in room 3 shows that room lines stay in their room.
    EXPECT_TRUE(elsewhere.hearsNothing());
}

TEST(ChatServer, JoinIsTakenOnlyFromAUserInThatRoomAtTheGameLinksAddress) {
    RunningCentre centre;
    Hall a(centre, kPlayer0, 1, 4);
    // b is in room 1 on its game link but has not joined the chat, so its number is available for
    // the forged joins below.
    Hall b(centre, kLanzuan, 1, 7, /*joinChat=*/false);
    WaitForJoins(centre, 1);
    const struct {
        const char* what;
        const char* from;
        int32_t user;
        int room;
    } cases[] = {
        {"another room", "127.0.0.1", kLanzuan.number, 2},
        {"another address", "127.0.0.2", kLanzuan.number, 1},
        {"a user in no room", "127.0.0.1", kXiaoming.number, 1},
    };
    // Each case opens a new chat link, sends a join and then a line. The line must not reach a,
    // and the joined count must stay at 1. The link is closed when it goes out of scope at the end
    // of each case.
    for (const auto& c : cases) {
        Client link(centre.chatPort(), c.from);
        net::Msg1501 join = chat::ToLayout(chat::Join{c.user, 1, 1, c.room, 1, "x", ""});
        ASSERT_TRUE(link.send(join));
        chat::RoomLine said{c.user, "x", "hello", 1, 0, 1, c.room};
        net::Msg1503 line = chat::ToRoomLine(said);
        ASSERT_TRUE(link.send(line));
        EXPECT_TRUE(a.hearsNothing()) << c.what;
        EXPECT_EQ(Joined(centre), 1u) << c.what;
    }
}

TEST(ChatServer, LinesAreHeldToTheirByteLimitsExceptForStaff) {
    RunningCentre centre;
    Hall rich(centre, kHuangzuan, 1, 4), other(centre, kLanzuan, 1, 7), staff(centre, kStaff, 1, 6);
    WaitForJoins(centre, 3);
    AllowAnyRate(centre);
    enum Kind { kRoom, kWhisper, kLoudspeaker };
    const std::string fifty(50, 'x');
    const struct {
        Kind kind;
        Hall* from;
        std::string text;          // UTF-8
        std::string_view refusal;  // empty: passed on
    } cases[] = {
        {kRoom, &rich, std::string(100, 'a'), ""},
        {kRoom, &rich, std::string(101, 'a'), rules::kRoomLineTooLong},
        {kRoom, &rich,
         [] {
             // 50 of these characters make 150 UTF-8 bytes but 100 GBK bytes, exactly the
             // room-line limit; the next case adds one ASCII byte for 101.
             std::string s;
             for (int i = 0; i < 50; ++i) s += "字";
             return s;
         }(),
         ""},
        {kRoom, &rich,
         [] {
             std::string s = "a";
             for (int i = 0; i < 50; ++i) s += "字";
             return s;
         }(),
         rules::kRoomLineTooLong},
        {kRoom, &staff, std::string(300, 'a'), ""},
        {kWhisper, &rich, std::string(200, 'w'), ""},
        {kWhisper, &rich, std::string(201, 'w'), rules::kWhisperTooLong},
        {kLoudspeaker, &rich, std::string(400, 'l'), ""},
        {kLoudspeaker, &rich, std::string(401, 'l'), rules::kLoudspeakerTooLong},
        {kLoudspeaker, &rich, "", rules::kLoudspeakerEmpty},
    };
    // A listener waits only 300 ms where a refusal is expected, and 3 s where the line should
    // pass.
    for (const auto& c : cases) {
        const std::string what = std::to_string(c.kind) + "/" + c.from->player.account + "/" +
                                 std::to_string(c.text.size());
        bool heard = false;
        if (c.kind == kWhisper) {
            net::Msg1508 m = chat::ToWhisperRequest(
                {c.from->player.number, kLanzuan.number, 1, 1, 0, "", Gbk(c.text)});
            c.from->send(m);
            heard = other.next<net::Msg1511>(c.refusal.empty() ? 3000 : 300).has_value();
            if (c.refusal.empty()) {
                // A whisper that passes is also echoed to its sender, and that echo is consumed
                // here.
                EXPECT_TRUE(c.from->next<net::Msg1511>()) << what;  // echo
            }
        } else {
            net::Msg1503 room = chat::ToRoomLine(c.from->line(c.text));
            net::Msg1517 loud = chat::ToLoudspeakerRequest(c.from->line(c.text));
            // Only the packet matching the case's kind is sent; the other one is built and
            // discarded.
            c.from->send(c.kind == kRoom ? static_cast<net::Packet&>(room) : loud);
            heard = c.kind == kRoom
                        ? other.next<net::Msg1513>(c.refusal.empty() ? 3000 : 300).has_value()
                        : other.next<net::Msg1518>(c.refusal.empty() ? 3000 : 300).has_value();
        }
        EXPECT_EQ(heard, c.refusal.empty()) << what;
        // The refusal notice arrives on the sender's own link, not the listener's.
        if (!c.refusal.empty()) {
            EXPECT_EQ(c.from->refusal(), c.refusal) << what;
        }
        // Drain what the sender heard of its own line.
        while (c.from->chat.receive(100)) {
        }
    }
}

TEST(ChatServer, AUserCannotSpeakAsAnother) {
    RunningCentre centre;
    Hall a(centre, kPlayer0, 1, 4), b(centre, kLanzuan, 1, 7);
    WaitForJoins(centre, 2);
    chat::RoomLine forged = b.line("我是乙");
    net::Msg1503 asB = chat::ToRoomLine(forged);
    a.send(asB);
    net::Msg1503 headerOnly = chat::ToRoomLine(a.line("header says b"));
    // The header names b while the body still names a. The test expects this forgery, like the
    // others, to reach no one.
    headerOnly.userNumber = kLanzuan.number;
    a.send(headerOnly);
    net::Msg1517 loudAsB = chat::ToLoudspeakerRequest(forged);
    a.send(loudAsB);
    net::Msg1508 whisperAsB =
        chat::ToWhisperRequest({kLanzuan.number, kPlayer0.number, 1, 1, 0, "", "x"});
    a.send(whisperAsB);
    EXPECT_TRUE(b.hearsNothing());
    EXPECT_TRUE(a.hearsNothing());
    // The balances match each account's starting silver, so the forged loudspeaker charged nobody.
    EXPECT_EQ(Wallet(centre, kLanzuan.number), 12000);
    EXPECT_EQ(Wallet(centre, kPlayer0.number), 5000);
    // The link itself still works for its own user.
    net::Msg1503 own = chat::ToRoomLine(a.line("我是甲"));
    a.send(own);
    EXPECT_TRUE(b.next<net::Msg1513>());
}

TEST(ChatServer, PaidLinesTakeAnItemFirstThenSilverAndRefuseWhoCannotPay) {
    RunningCentre centre;
    // Odd-numbered demo players are seeded with items: start from one loudspeaker item for the
    // payer and none for the poor, and 9000 silver for the payer.
    centre.onLoop([&](CentreApp&) {
        Database db(centre.dataDir() / "centre.sqlite");
        // Clears the seeded items of the payer and the poor user, so the payer's only item is the
        // single loudspeaker given just below. The payer starts at 9000 silver.
        db.exec("DELETE FROM own_items WHERE number IN (100001, 100005)");
        db.exec("UPDATE accounts SET silver = 9000 WHERE number = 100001");
        ServiceStore(db).giveItem(kLanzuan.number, kLoudspeakerItem, 1);
    });
    Hall payer(centre, kLanzuan, 1, 4), poor(centre, kXiaoming, 3, 6),
        listener(centre, kHuangzuan, 1, 7);
    WaitForJoins(centre, 3);
    AllowAnyRate(centre);
    // Taken before any payment and compared after the last case.
    const int64_t totalBefore = [&] {
        int64_t t = 0;
        centre.onLoop([&](CentreApp&) {
            Database db(centre.dataDir() / "centre.sqlite");
            t = ServiceStore(db).totalSilver();
        });
        return t;
    }();

    const struct {
        const char* what;
        Hall* from;
        bool blessing;
        int64_t walletAfter;
        std::string refusal;  // empty: passed on
    } cases[] = {
        {"loudspeaker with an item", &payer, false, 9000, ""},
        {"loudspeaker with silver", &payer, false, 7000, ""},
        {"blessing with silver", &payer, true, 2000, ""},
        {"blessing, too little silver", &payer, true, 2000, rules::BlessingUnpaid(2000)},
        {"loudspeaker, too little silver", &poor, false, 800, rules::LoudspeakerUnpaid(800)},
    };
    // The wallet's 101 of an earlier case is not mistaken for a later one's.
    int64_t lastWallet = 9000;
    // Traced through the cases: the first loudspeaker uses the item and leaves 9000, and the
    // second costs silver, 9000 to 7000. The blessing costs 5000, 7000 to 2000, and another
    // blessing is then refused with 2000 left. The poor user's loudspeaker is refused at 800.
    for (const auto& c : cases) {
        if (c.blessing) {
            net::Msg1519 m =
                chat::ToLayout(chat::BlessingRequest{c.from->player.number, "", "100002", "", 1, 1,
                                                     1, 1, chat::ReceiverKind::kByNumber});
            c.from->send(m);
        } else {
            chat::RoomLine said = c.from->line("喇叭");
            // A colour other than the ordinary one shows that the sender's colour is passed
            // through to the listener.
            said.colour = 0x0000FF;
            net::Msg1517 m = chat::ToLoudspeakerRequest(said);
            c.from->send(m);
        }
        if (c.refusal.empty()) {
            if (c.blessing) {
                auto heard = listener.next<net::Msg1520>();
                ASSERT_TRUE(heard) << c.what;
                const chat::Blessing b = chat::BlessingFrom(*heard);
                EXPECT_TRUE(b.isBlessing);
                EXPECT_EQ(net::GbkToUtf8(b.receiver), kHuangzuan.nickname);
                EXPECT_EQ(net::GbkToUtf8(b.text), "祝你生日快乐！");
            } else {
                auto heard = listener.next<net::Msg1518>();
                ASSERT_TRUE(heard) << c.what;
                EXPECT_EQ(chat::LoudspeakerFrom(*heard).colour, 0x0000FF);
                EXPECT_EQ(net::GbkToUtf8(chat::LoudspeakerFrom(*heard).name), kLanzuan.nickname);
            }
            // A 101 on the game link is awaited only when the payer's wallet changes. The
            // item-paid case leaves it at 9000, so it has no update to wait for.
            if (c.walletAfter != lastWallet) {
                auto update = Hall::nextOn(c.from->game, 101);
                ASSERT_TRUE(update) << c.what;
                // ints[2] of the 101 is compared with the expected wallet.
                EXPECT_EQ(net::UnpackAs<net::Msg101>(*update)->ints[2], c.walletAfter) << c.what;
            }
        } else {
            EXPECT_EQ(c.from->refusal(), c.refusal) << c.what;
            EXPECT_TRUE(listener.hearsNothing()) << c.what;
        }
        EXPECT_EQ(Wallet(centre, c.from->player.number), c.walletAfter) << c.what;
        // lastWallet follows only the payer; the poor user's only case is a refusal.
        if (c.from == &payer) lastWallet = c.walletAfter;
        // Drains the sender's chat link so leftovers are not read by the next case.
        while (c.from->chat.receive(100)) {
        }
    }
    int64_t totalAfter = 0;
    centre.onLoop([&](CentreApp&) {
        Database db(centre.dataDir() / "centre.sqlite");
        totalAfter = ServiceStore(db).totalSilver();
    });
    EXPECT_EQ(totalAfter, totalBefore);  // what was paid went to the house
}

TEST(ChatServer, PrivateLinesCallsAndInvitationsReachOneRoommate) {
    RunningCentre centre;
    Hall a(centre, kLanzuan, 1, 4), b(centre, kPlayer0, 1, 7), away(centre, kHuangzuan, 3, 5);
    WaitForJoins(centre, 3);

    net::Msg1508 whisper =
        chat::ToWhisperRequest({kLanzuan.number, kPlayer0.number, 1, 1, 4, "", Gbk("悄悄话")});
    a.send(whisper);
    for (Hall* hall : {&b, &a}) {  // the partner, then the echo to the sender
        auto heard = hall->next<net::Msg1511>();
        ASSERT_TRUE(heard);
        const chat::Whisper w = chat::WhisperFrom(*heard);
        EXPECT_EQ(w.sender, kLanzuan.number);
        EXPECT_EQ(w.memberLevel, 1);  // the account's tier, not the claimed 4
        EXPECT_EQ(net::GbkToUtf8(w.senderName), kLanzuan.nickname);
        EXPECT_EQ(net::GbkToUtf8(w.text), "悄悄话");
    }

    net::Msg1507 call = chat::ToCallRequest({kLanzuan.number, kPlayer0.number, 1, 1, "", ""});
    a.send(call);
    auto called = b.next<net::Msg1510>();
    ASSERT_TRUE(called);
    EXPECT_EQ(net::GbkToUtf8(chat::CallFrom(*called).callerName), kLanzuan.nickname);

    net::Msg1509 invite =
        chat::ToInviteRequest({kLanzuan.number, kPlayer0.number, 1, 1, 0, "", ""});
    a.send(invite);
    auto invited = b.next<net::Msg1512>();
    ASSERT_TRUE(invited);
    const chat::Invitation inv = chat::InvitationFrom(*invited);
    EXPECT_EQ(net::GbkToUtf8(inv.inviterName), kLanzuan.nickname);
    EXPECT_EQ(net::GbkToUtf8(inv.invitedName), kPlayer0.nickname);
    // The table is passed through as sent: 0.
    EXPECT_EQ(inv.table, 0);

    // Someone in another room is out of reach, and the sender is told.
    net::Msg1508 far =
        chat::ToWhisperRequest({kLanzuan.number, kHuangzuan.number, 1, 1, 0, "", "x"});
    a.send(far);
    // A partner in another room is not reached, and kPartnerAbsent goes back to the sender.
    EXPECT_EQ(a.refusal(), rules::kPartnerAbsent);
    EXPECT_TRUE(away.hearsNothing());
}

TEST(ChatServer, RoomLinesAreRateLimitedForAllButStaff) {
    RunningCentre centre;
    Hall a(centre, kPlayer0, 1, 4), b(centre, kLanzuan, 1, 7), staff(centre, kStaff, 1, 6);
    WaitForJoins(centre, 3);
    // Rates are left at their defaults here. Three lines back to back let the first two through
    // and refuse the third with kTooFast.
    for (int i = 0; i < 3; ++i) {
        net::Msg1503 m = chat::ToRoomLine(a.line("快" + std::to_string(i)));
        a.send(m);
    }
    EXPECT_TRUE(b.next<net::Msg1513>());
    EXPECT_TRUE(b.next<net::Msg1513>());
    EXPECT_EQ(a.refusal(), rules::kTooFast);
    EXPECT_TRUE(b.hearsNothing());
    // Five staff lines in a row all pass, each checked before the next is sent.
    for (int i = 0; i < 5; ++i) {
        net::Msg1503 m = chat::ToRoomLine(staff.line("管理" + std::to_string(i)));
        staff.send(m);
        EXPECT_TRUE(b.next<net::Msg1513>()) << i;
    }
}

TEST(ChatServer, StaffAnnouncementFromTheGameLinkReachesEveryone) {
    RunningCentre centre;
    Hall staff(centre, kStaff, 1, 6), a(centre, kPlayer0, 3, 4), b(centre, kLanzuan, 1, 7);
    WaitForJoins(centre, 3);
    // The announcement goes over the game link, not the chat link. The test expects it to reach a
    // in room 3 as well as b in room 1. The notice's text is expected without the leading '@'.
    for (Hall* from : {&b, &staff}) {  // from a player nothing; from staff a notice
        net::Msg40 m = chat::ToStaffAnnouncement(from->line("@今晚十点维护"));
        ASSERT_TRUE(from->game.send(m));
    }
    for (Hall* hall : {&a, &b}) {
        auto notice = hall->next<net::Msg1516>();
        ASSERT_TRUE(notice);
        const chat::ServerNotice n = chat::ServerNoticeFrom(*notice);
        EXPECT_EQ(net::GbkToUtf8(n.name), kStaff.nickname);
        EXPECT_EQ(net::GbkToUtf8(n.text), "今晚十点维护");
        EXPECT_TRUE(hall->hearsNothing());  // only one, the staff's
    }
}

TEST(ChatServer, TheBlessingCatalogueIsServedUnderDownexe) {
    RunningCentre centre;
    // The web port serves the catalogue that WriteAssets put under downexe.
    httplib::Client web("127.0.0.1", centre.webPort());
    auto res = web.Get("/downexe/" + std::string(blessing::kServedFileName));
    ASSERT_TRUE(res);
    ASSERT_EQ(res->status, 200);
    const auto served = blessing::ReadCatalogue(res->body).catalogue;
    ASSERT_TRUE(served);
    ASSERT_NE(served->find(1), nullptr);
    EXPECT_EQ(served->find(1)->text, "祝你生日快乐！");
}

}  // namespace
}  // namespace centre
