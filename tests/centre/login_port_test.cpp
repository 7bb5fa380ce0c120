// The login port end to end: a centre in-process, the hall's side played by net/.
#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "net/gbk.h"
#include "tests/centre/centre_test_support.h"

namespace centre {
namespace {

using centre_test::Client;
using centre_test::MakeLogin;
using centre_test::MakeRegistration;
using centre_test::RunningCentre;

// Each ASSERT here ends only this helper when it fails, so callers go on running; b2 of 1 is the
// value the other tests treat as a successful login.
void LogIn(Client& client, const std::string& account, const std::string& password) {
    net::LoginRequest login = MakeLogin(account, password);
    ASSERT_TRUE(client.send(login));
    auto reply = client.receiveAs<net::LoginReply>();
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->b2, 1);
}

// Asks for a name check and expects its reply as the very next frame.
void ExpectCheckNameAnsweredNext(Client& client) {
    // Frames come back in order on one connection, so getting the name-check reply next proves
    // nothing else was queued before it; tests use this instead of waiting for a time-out to show
    // a request got no answer.
    net::CheckNameRequest check;
    check.second = "someone_new";
    ASSERT_TRUE(client.send(check));
    auto next = client.receive();
    ASSERT_TRUE(next);
    EXPECT_EQ(next->type, net::msg::kCheckNameReply);
}

// The accepted login uses routeSlot 0 and the refused one routeSlot 5, so the refusal carrying 5
// shows the slot is copied from each request rather than kept from earlier.
TEST(LoginPort, LoginReplyEchoesTheRouteSlotAndSequence) {
    RunningCentre centre;
    Client client(centre.loginPort());
    ASSERT_TRUE(client.connected());
    net::LoginRequest login = MakeLogin("zizuan", "Purple2026ok");
    login.routeSlot = 0;
    ASSERT_TRUE(client.send(login));
    auto reply = client.receiveAs<net::LoginReply>();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->b2, 1);
    EXPECT_EQ(reply->userNumber, 100004);
    EXPECT_EQ(reply->sequence, login.sequence);
    // The service server's bound port.
    EXPECT_EQ(reply->t7, "127.0.0.1#" + std::to_string(centre.servicePort()));

    // Same account, wrong password: b2 becomes 2, the refusal value the throttling test also
    // expects.
    net::LoginRequest wrong = MakeLogin("zizuan", "nope");
    wrong.routeSlot = 5;
    ASSERT_TRUE(client.send(wrong));
    auto refused = client.receiveAs<net::LoginReply>();
    ASSERT_TRUE(refused);
    EXPECT_EQ(refused->b2, 2);
    EXPECT_EQ(refused->routeSlot, 5);
}

// Each step has its own Client in its own block, so that connection closes at the block's end and
// the next step starts on a fresh one.
TEST(LoginPort, RegisterThenLogInOnFreshConnections) {
    RunningCentre centre;
    {
        Client check(centre.loginPort());
        net::CheckNameRequest request;
        request.second = "wirenew";
        ASSERT_TRUE(check.send(request));
        auto free = check.receiveAs<net::CheckNameReply>();
        ASSERT_TRUE(free);
        EXPECT_EQ(free->first, 1);
    }
    {
        Client reg(centre.loginPort());
        net::RegisterRequest request = MakeRegistration("wirenew", "Wire2026ok");
        ASSERT_TRUE(reg.send(request));
        auto reply = reg.receiveAs<net::RegisterReply>();
        ASSERT_TRUE(reply);
        // On failure the GBK reason in texts[2] is printed as UTF-8, so the server's own refusal
        // text shows in the test log.
        EXPECT_EQ(reply->ints[0], 1) << net::GbkToUtf8(reply->texts[2]);
    }
    {
        Client bad(centre.loginPort());
        net::RegisterRequest request = MakeRegistration("wirebad", "Wire2026ok");
        request.t7 = "12345";  // identity card of the wrong length
        ASSERT_TRUE(bad.send(request));
        auto reply = bad.receiveAs<net::RegisterReply>();
        ASSERT_TRUE(reply);
        // A refused registration sets ints[0] to 0 and puts the reason in texts[2].
        EXPECT_EQ(reply->ints[0], 0);
        EXPECT_EQ(net::GbkToUtf8(reply->texts[2]), "对不起，身份证号码有误，请重新输入！");
    }
    Client login(centre.loginPort());
    LogIn(login, "wirenew", "Wire2026ok");
    Client taken(centre.loginPort());
    net::CheckNameRequest request;
    // The name was registered in lower case; the upper-case spelling still reads as taken (first
    // 0), so the name check ignores letter case.
    request.second = "WIRENEW";
    ASSERT_TRUE(taken.send(request));
    auto reply = taken.receiveAs<net::CheckNameReply>();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->first, 0);
}

TEST(LoginPort, CountsComeInPagesAfterLoginFollowedByOneNotice) {
    // 200 rooms need three full-size pages (97 + 97 + 6 counts).
    RunningCentre centre(200);
    Client client(centre.loginPort());

    // Before a login the count requests go unanswered.
    net::AskCountsFirst early;
    // The early request gets no reply at all, so the first frame back is the name-check answer.
    ASSERT_TRUE(client.send(early));
    ExpectCheckNameAnsweredNext(client);

    LogIn(client, "player0", "Play2026ok");
    // Both request kinds are built as a plain IntBody with the type set by hand; each is answered
    // with three pages for routeSlot 3, and only the first kind is preceded by the notice.
    for (int32_t type : {net::msg::kAskCountsFirst, net::msg::kAskCounts}) {
        net::IntBody ask;
        ask.type = type;
        ask.userNumber = 100000;
        ask.routeSlot = 3;
        ASSERT_TRUE(client.send(ask));
        if (type == net::msg::kAskCountsFirst) {
            // The notice comes first, before the hall drops the link after the last page.
            auto notice = client.receiveAs<net::SystemNotice>();
            ASSERT_TRUE(notice);
            EXPECT_NE(notice->first.find("/gclient.aspx"), std::string::npos);
            EXPECT_NE(net::GbkToUtf8(notice->second).find("#"), std::string::npos);
        }
        int counted = 0;
        for (int page = 1; page <= 3; ++page) {
            auto reply = client.receiveAs<net::CountPage>();
            ASSERT_TRUE(reply) << "page " << page;
            EXPECT_EQ(reply->routeSlot, 3);
            // 1000 is also the largest frame length accepted; BadFrameClosesOnlyItsOwnConnection
            // shows 1001 closing the link.
            EXPECT_LE(reply->length, 1000);
            ASSERT_FALSE(reply->entries.empty());
            // entries[0] is a header row, not a count: index 1 holds the page total and index 2
            // the page number, which is why one entry per page is subtracted below, e.g. 98 + 98 +
            // 7 entries less 3 headers gives 200.
            EXPECT_EQ(reply->entries[0][1], 3);
            EXPECT_EQ(reply->entries[0][2], page);
            counted += static_cast<int>(reply->entries.size()) - 1;
        }
        EXPECT_EQ(counted, 200);
    }
    ExpectCheckNameAnsweredNext(client);  // no second notice after the second list
    net::Heartbeat heartbeat;
    ASSERT_TRUE(client.send(heartbeat));
    ExpectCheckNameAnsweredNext(client);  // the heartbeat has no answer
}

TEST(LoginPort, SmallPagesFromTheConfiguration) {
    // With 11 rooms and pages of 4 entries, each page holds one header plus 3 counts: 3 + 3 + 3 +
    // 2 gives 11 over 4 pages, the last holding 3 entries.
    RunningCentre centre(11, 4);  // three counts per page
    Client client(centre.loginPort());
    LogIn(client, "player0", "Play2026ok");
    // A default AskCounts, with no user number or route slot set by the test, still gets the
    // notice followed by the pages.
    net::AskCounts ask;
    ASSERT_TRUE(client.send(ask));
    ASSERT_TRUE(client.receiveAs<net::SystemNotice>());
    for (int page = 1; page <= 4; ++page) {
        auto reply = client.receiveAs<net::CountPage>();
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->entries[0][1], 4);
        EXPECT_EQ(reply->entries[0][2], page);
        EXPECT_EQ(reply->entries.size(), page < 4 ? 4u : 3u);
    }
}

// For each length word the broken client sends just those 4 bytes; 5000 and 1001 are above the
// 1000 limit, and -3 and 0 are refused as well, and each closes only that client while steady
// still gets answered.
TEST(LoginPort, BadFrameClosesOnlyItsOwnConnection) {
    RunningCentre centre;
    Client steady(centre.loginPort());
    LogIn(steady, "player0", "Play2026ok");
    for (int32_t length : {5000, -3, 0, 1001}) {
        Client broken(centre.loginPort());
        ASSERT_TRUE(broken.connected());
        uint8_t word[4];
        std::memcpy(word, &length, 4);  // little-endian host, as on the wire
        ASSERT_TRUE(broken.sendRaw(word, 4));
        EXPECT_TRUE(broken.closedByPeer()) << length;
        ExpectCheckNameAnsweredNext(steady);
    }
}

// The repeated 4-byte markers and the 8-byte frame are consumed without a reply and without
// closing the link, as the name check that follows is still answered.
TEST(LoginPort, KeepAliveMarkersAndHeaderlessFramesAreSkipped) {
    RunningCentre centre;
    Client client(centre.loginPort());
    const uint8_t markers[] = {0x4F, 0x97, 0x21, 0xC5, 0x4F, 0x97, 0x21, 0xC5};
    ASSERT_TRUE(client.sendRaw(markers, sizeof markers));
    const uint8_t shortFrame[] = {8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};
    ASSERT_TRUE(client.sendRaw(shortFrame, sizeof shortFrame));
    ExpectCheckNameAnsweredNext(client);
}

// Returns the reply's b2, or -1 if the send fails or no reply arrives in the wait given to
// receiveAs; -1 matches none of the codes expected, so a lost reply fails the check.
int LoginResultOf(Client& client, const std::string& account, const std::string& password) {
    net::LoginRequest login = MakeLogin(account, password);
    if (!client.send(login)) return -1;
    auto reply = client.receiveAs<net::LoginReply>(5000);
    return reply ? reply->b2 : -1;
}

TEST(LoginPort, GuessingIsSlowedDownWithoutSlowingOthers) {
    RunningCentre centre;
    Client attacker(centre.loginPort(), "127.0.0.2");
    ASSERT_TRUE(attacker.connected());
    for (int i = 0; i < 4; ++i) EXPECT_EQ(LoginResultOf(attacker, "lanzuan", "guess"), 2) << i;
    // Now throttled: even the right password is refused, after a wait, unchecked.
    EXPECT_EQ(LoginResultOf(attacker, "lanzuan", "Blue2026ok"), 2);
    // Another user on another machine logs in meanwhile.
    Client other(centre.loginPort(), "127.0.0.1");
    EXPECT_EQ(LoginResultOf(other, "player0", "Play2026ok"), 1);
    // Once the wait is over the right password works and clears the count.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    EXPECT_EQ(LoginResultOf(attacker, "lanzuan", "Blue2026ok"), 1);
    EXPECT_EQ(LoginResultOf(attacker, "lanzuan", "guess"), 2);
}

TEST(LoginPort, RegistrationsPerAddressAreLimited) {
    RunningCentre centre;
    Client client(centre.loginPort(), "127.0.0.3");
    ASSERT_TRUE(client.connected());
    for (int i = 0; i < 6; ++i) {
        net::RegisterRequest request =
            MakeRegistration("limited" + std::to_string(i), "Pass2026ok");
        ASSERT_TRUE(client.send(request));
        auto reply = client.receiveAs<net::RegisterReply>();
        ASSERT_TRUE(reply);
        if (i < 5) {
            EXPECT_EQ(reply->ints[0], 1) << i;
        } else {
            EXPECT_EQ(reply->ints[0], 0);
            EXPECT_EQ(reply->texts[1], "NULL");
            EXPECT_EQ(net::GbkToUtf8(reply->texts[2]), "注册过于频繁，请稍后再试！");
        }
    }
    // Other addresses are not affected.
    Client other(centre.loginPort(), "127.0.0.4");
    net::RegisterRequest request = MakeRegistration("limited_other", "Pass2026ok");
    ASSERT_TRUE(other.send(request));
    auto reply = other.receiveAs<net::RegisterReply>();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->ints[0], 1);
}

}  // namespace
}  // namespace centre
