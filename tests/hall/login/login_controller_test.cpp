// The login dialog's rules, driven through a fake view and a fake game-socket exchange.
#include "hall/login/logic/login_controller.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "hall/login/logic/text_number.h"
#include "hall/shell/logic/client_cfg.h"
#include "net/framing.h"
#include "net/messages.h"
#include "platform/gbk_text.h"
#include "tests/support/fake_exchange.h"
#include "tests/support/fake_login_views.h"

using hall::login::LoginController;
using hall::login::LoginForm;
using hall::login::MessageIcon;
using test_support::FakeExchange;
using test_support::FakeLoginView;

namespace {

// Builds a remembered login whose remember-password flag follows the password: an empty password
// gives an unticked box, so Saved("1001", "") stands for an account kept without its password.
SavedLogin Saved(const QString& name, const QString& password, bool lock = false) {
    SavedLogin s;
    s.accountName = name;
    s.password = password;
    s.rememberPassword = !password.isEmpty();
    s.lockMachine = lock;
    return s;
}

// The host and id are the same for every server, so only the name, address and the two ports
// differ; the ports are text so a case can pass a malformed one such as "6001x".
DirServer Server(const QString& name, const QString& ip, const QString& port,
                 const QString& chatport) {
    DirServer s;
    s.name = name;
    s.host = QStringLiteral("http://127.0.0.1:8080");
    s.ip = ip;
    s.port = port;
    s.id = QStringLiteral("1");
    s.chatport = chatport;
    return s;
}

net::LoginReply Reply(int result, const QString& t5 = QString()) {
    net::LoginReply r;
    r.userNumber = 812345;
    r.b1 = 1;
    r.b2 = uint8_t(result);
    r.i1 = 7;
    r.t2 = ToGbk(QStringLiteral("雄鹰#副会长"));
    r.t3 = "2";
    r.t4 = "15000";
    r.t5 = ToGbk(t5);
    r.t6 = "42";
    r.t7 = "10.1.2.3#6100";
    r.t8 = "77#two#one";
    r.t9 = "2027-01-31";
    r.t10 = ToGbk(QStringLiteral("小明"));
    return r;
}

// Runs a LoginController against a recording view and exchange. The services' callbacks report
// back into fields of the fixture, so a test can change adapters or cachedListsFound after make()
// and the next call sees the new value.
class LoginControllerTest : public ::testing::Test {
  protected:
    // Each call replaces the controller and opens it. Tests that call make() more than once first
    // reset exchange and view themselves, since make() reuses whatever they already hold.
    void make(const QVector<SavedLogin>& remembered) {
        hall::login::LoginSettings settings;
        settings.servers = {
            Server(QStringLiteral("Morvala游戏中心一"), "127.0.0.1", "5000", "4003"),
            Server(QStringLiteral("二区"), "10.0.0.2", "6001x", "7003")};
        settings.webBase = QStringLiteral("http://web.test");
        settings.bannerLink = QStringLiteral("http://web.test/banner");
        settings.defaultLoginServer = QStringLiteral("127.0.0.9");
        hall::login::LoginServices services;
        services.adapterAddresses = [this] { return adapters; };
        services.rewriteLogins = [this](const QVector<SavedLogin>& l) { rewrites.push_back(l); };
        services.startCompanion = [this] { ++companionStarts; };
        services.deleteCachedGameLists = [this] { return cachedListsFound; };
        controller = std::make_unique<LoginController>(view, exchange, session, settings, services,
                                                       remembered);
        controller->open();
    }
    // The server text is the first server's exact name, so the server check passes unless a case
    // overwrites it.
    LoginForm form(const QString& account, const QString& password) const {
        LoginForm f;
        f.accountText = account;
        f.passwordText = password;
        f.serverText = QStringLiteral("Morvala游戏中心一");
        return f;
    }
    // Decodes the last packet the controller sent as a login request; with nothing sent it gives
    // nullopt, so callers assert before reading.
    std::optional<net::LoginRequest> sentRequest() const {
        if (exchange.sent.empty()) return std::nullopt;
        return net::UnpackAs<net::LoginRequest>(exchange.sent.back());
    }

    FakeLoginView view;
    FakeExchange exchange;
    hall::login::LoginSession session;
    // The trailing newlines are part of each address; the request test expects them to reach the
    // request unchanged.
    QStringList adapters{QStringLiteral("0A1B2C3D4E5F\n"), QStringLiteral("001122AABBCC\n")};
    std::vector<QVector<SavedLogin>> rewrites;
    int companionStarts = 0;
    bool cachedListsFound = false;
    std::unique_ptr<LoginController> controller;
};

// Remembered logins come in file order, oldest first; the dialog lists them newest first and
// preselects the newest. The password box shows a fixed placeholder rather than the saved
// password. Opening also starts the companion exactly once.
TEST_F(LoginControllerTest, OpeningShowsRememberedLoginsNewestFirstWithPlaceholder) {
    make({Saved("1001", ""), Saved("1002", "secret", true)});
    EXPECT_EQ(view.titles.front(), QStringLiteral("Morvala游戏中心"));
    EXPECT_EQ(view.accounts, QStringList({"1002", "1001"}));
    EXPECT_EQ(view.selectedAccount, 0);
    EXPECT_EQ(view.passwordText, QStringLiteral("5311679838"));
    EXPECT_TRUE(view.rememberPassword);
    EXPECT_TRUE(view.lockMachine);
    EXPECT_EQ(view.servers, QStringList({QStringLiteral("Morvala游戏中心一"), "二区"}));
    EXPECT_EQ(view.selectedServer, 0);
    EXPECT_TRUE(view.agreement);
    EXPECT_EQ(companionStarts, 1);
    // The controller still hands the list back in the order it was given, for writing to the file.
    EXPECT_EQ(controller->rememberedInFileOrder().first().accountName, "1001");

    // Index 1 in the dialog's newest-first list is 1001, which was saved without a password.
    controller->accountSelected(1);  // no remembered password: the box is cleared
    EXPECT_EQ(view.passwordText, QString());
    EXPECT_FALSE(view.rememberPassword);
    EXPECT_FALSE(view.lockMachine);
}

// With the placeholder still in the box the remembered password is sent; once passwordEdited() has
// run, the box's text is sent as typed. A queued timeout ends each attempt right after the send,
// so the request can be read.
TEST_F(LoginControllerTest, RememberedPasswordIsSentUnlessTheUserTypes) {
    struct Case {
        bool typeOne;
        QString boxText;
        std::string sent;
    } cases[] = {{false, "5311679838", "secret"}, {true, "x", "x"}};
    for (const Case& c : cases) {
        // Fresh fakes per case, because make() does not reset them.
        exchange = FakeExchange();
        view = FakeLoginView();
        make({Saved("1002", "secret")});
        if (c.typeOne) controller->passwordEdited();
        exchange.queueStatus(net::kStatusTimeout);
        controller->login(form("1002", c.boxText));
        const auto req = sentRequest();
        ASSERT_TRUE(req);
        EXPECT_EQ(req->password, c.sent);
    }
}

// Editing the account empties the password box and the remember flag. The empty-password check
// then stops the login before any connection is made.
TEST_F(LoginControllerTest, TypingAnAccountDropsTheRememberedPassword) {
    make({Saved("1002", "secret")});
    controller->accountEdited();
    EXPECT_EQ(view.passwordText, QString());
    EXPECT_FALSE(view.rememberPassword);
    controller->login(form("1003", ""));
    EXPECT_EQ(view.lastMessage(), QStringLiteral("密码不能为空!请正确填写!"));
    EXPECT_TRUE(exchange.connects.empty());
}

// The checks run in order: account (blank after trimming), password, agreement, then an exact
// match of the server name. "Morvala游戏中心" is only a prefix of a server name and "二区x" has an extra
// character, so both fail the last check. Each case is built to fail exactly one check and so
// gives one message.
TEST_F(LoginControllerTest, LocalChecksStopBeforeConnectingInOrder) {
    struct Case {
        QString account, password, server;
        bool agreement;
        QString message;
    } cases[] = {
        {"  ", "", "nowhere", false, "请填写正确的用户号码!"},
        {"1001", "", "nowhere", false, "密码不能为空!请正确填写!"},
        {"1001", "pw", "nowhere", false, "登录游戏大厅，请同意服务条款!"},
        {"1001", "pw", "Morvala游戏中心", true, "请选择正确的服务器!"},
        {"1001", "pw", "二区x", true, "请选择正确的服务器!"},
    };
    make({});
    for (const Case& c : cases) {
        view.messages.clear();
        LoginForm f = form(c.account, c.password);
        f.serverText = c.server;
        f.agreement = c.agreement;
        controller->login(f);
        ASSERT_EQ(view.messages.size(), 1u) << c.message.toStdString();
        EXPECT_EQ(view.messages[0].text, c.message);
        EXPECT_TRUE(exchange.connects.empty());
    }
    // The messages are cleared on each pass, so this is the icon of the last case, the
    // server-choice warning.
    EXPECT_EQ(view.messages[0].icon, MessageIcon::Warning);  // the server choice warns
}

// Trimming applies to the account and the server text but not to the password. The second server's
// port "6001x" is expected to reach the connection as 6001. Its chat port 7003 and its address
// value go into the session before the request is sent. The request still carries the session's
// pre-login user number, 700000.
TEST_F(LoginControllerTest, RequestCarriesTrimmedAccountUntrimmedPasswordAndServerEntry) {
    make({});
    controller->lockClicked();  // adapters present, answer yes
    exchange.queueStatus(net::kStatusTimeout);
    LoginForm f = form(" 12345 ", " pa ss ");
    f.serverText = QStringLiteral(" 二区 ");
    controller->login(f);

    ASSERT_EQ(exchange.connects.size(), 1u);
    EXPECT_EQ(exchange.connects[0], std::make_pair(std::string("10.0.0.2"), 6001));
    EXPECT_EQ(session.chatPort, 7003);
    EXPECT_EQ(session.serverAddressValue, hall::login::Ipv4Value("10.0.0.2"));
    const auto req = sentRequest();
    ASSERT_TRUE(req);
    EXPECT_EQ(req->type, 86);
    EXPECT_EQ(req->userNumber, 700000);
    EXPECT_EQ(req->routeSlot, 0);
    EXPECT_EQ(req->clientKind, 1);
    EXPECT_EQ(req->accountName, "12345");
    EXPECT_EQ(req->password, " pa ss ");
    EXPECT_EQ(req->lockToMachine, 1);
    EXPECT_EQ(req->machineAddresses,
              (std::vector<std::string>{"0A1B2C3D4E5F\n", "001122AABBCC\n"}));
    EXPECT_EQ(exchange.sendTimeouts, std::vector<int>{30000});
    EXPECT_EQ(exchange.receiveTimeouts, std::vector<int>{10000});
    // While the attempt runs the title gains a "logging in" suffix; the first title is the one set
    // on opening.
    EXPECT_EQ(view.titles.at(1), QStringLiteral("Morvala游戏中心 - 登录中..."));
}

// Whether the connection fails or the exchange ends with any of the four failure statuses, the
// test expects one close, a warning and the dialog left open. Only a failed connect gets the
// "connection" wording; the four statuses share the "login" wording.
TEST_F(LoginControllerTest, ConnectionFailuresCloseTheSocketAndSayWhy) {
    struct Case {
        bool connects;
        int status;
        QString message;
    } cases[] = {{false, 0, "连接服务器失败，请稍候再试!"},
                 {true, net::kStatusClosed, "登录服务器失败，请稍候再试!"},
                 {true, net::kStatusTimeout, "登录服务器失败，请稍候再试!"},
                 {true, net::kStatusBroken, "登录服务器失败，请稍候再试!"},
                 {true, net::kStatusBadLength, "登录服务器失败，请稍候再试!"}};
    make({});
    for (const Case& c : cases) {
        exchange.connectSucceeds = c.connects;
        exchange.queueStatus(c.status);
        const int closes = exchange.closes;
        controller->login(form("1001", "pw"));
        EXPECT_EQ(view.lastMessage(), c.message);
        EXPECT_EQ(view.messages.back().icon, MessageIcon::Warning);
        EXPECT_EQ(exchange.closes, closes + 1);
        EXPECT_FALSE(exchange.socketOpen);
        EXPECT_FALSE(view.accepted);
    }
}

// Result 1 accepts. The socket is left open rather than closed, and every session field is filled
// from the reply record mapped in Reply() above.
TEST_F(LoginControllerTest, AcceptedReplyFillsTheSessionAndClosesWithOk) {
    make({});
    net::LoginReply reply = Reply(1);
    exchange.queueReply(reply);
    controller->login(form("1001", "pw"));
    ASSERT_TRUE(view.accepted);
    EXPECT_TRUE(view.notices.empty());
    EXPECT_TRUE(exchange.socketOpen);  // the application starts the threads on it
    EXPECT_EQ(view.titles.back(), QStringLiteral("Morvala游戏中心"));
    EXPECT_TRUE(session.loggedIn);
    EXPECT_EQ(session.userNumber, 812345);
    EXPECT_EQ(session.ownNumberText, "812345");
    EXPECT_EQ(session.nickname, QStringLiteral("小明"));
    EXPECT_EQ(session.faceNumber, 7);
    EXPECT_EQ(session.gender, 1);
    EXPECT_EQ(session.silver, 15000);
    EXPECT_EQ(session.memberTier, 2);
    EXPECT_EQ(session.gamesPlayed, 42);
    EXPECT_EQ(session.clanName, QStringLiteral("雄鹰"));
    EXPECT_EQ(session.clanPosition, QStringLiteral("副会长"));
    EXPECT_EQ(session.serviceHost, "10.1.2.3");
    EXPECT_EQ(session.servicePort, "6100");
    EXPECT_EQ(session.telephone, "one");
    EXPECT_EQ(session.email, "two");
    EXPECT_EQ(session.referrer, 77);
    EXPECT_EQ(session.memberExpiry, "2027-01-31");
    EXPECT_EQ(session.accountName, "1001");
    EXPECT_EQ(session.password, "pw");
}

// Result 11 shows t5 whole, '#' included, with an empty link, and then proceeds as an accepted
// login.
TEST_F(LoginControllerTest, ResultElevenShowsTheNoticeUnchangedThenLogsIn) {
    make({});
    net::LoginReply reply = Reply(11, QStringLiteral("系统维护#http://x"));
    exchange.queueReply(reply);
    controller->login(form("1001", "pw"));
    ASSERT_EQ(view.notices.size(), 1u);
    EXPECT_EQ(view.notices[0].text, QStringLiteral("系统维护#http://x"));
    EXPECT_EQ(view.notices[0].link, QString());
    EXPECT_TRUE(view.accepted);
    EXPECT_EQ(session.userNumber, 812345);
}

// On a refusal, t5 is split at '#' into message and link. Without a '#' the link is the text
// "NULL". With an empty message part, the generic failure text is shown instead: "#" gives it with
// an empty link, and an empty t5 gives it with "NULL". The user number stays at its pre-login
// 700000, but the service host from t7 is taken even from refused replies.
TEST_F(LoginControllerTest, RefusalShowsTheServerTextAndKeepsTheDialogOpen) {
    struct Case {
        int result;
        QString t5, message, link;
    } cases[] = {{0, "密码错误#http://web/help", "密码错误", "http://web/help"},
                 {2, "帐号已锁定", "帐号已锁定", "NULL"},
                 {255, "#", "登录服务器失败，请稍候再试!", ""},
                 {3, "", "登录服务器失败，请稍候再试!", "NULL"}};
    make({});
    for (const Case& c : cases) {
        view.notices.clear();
        net::LoginReply reply = Reply(c.result, c.t5);
        exchange.queueReply(reply);
        controller->login(form("1001", "pw"));
        ASSERT_EQ(view.notices.size(), 1u);
        EXPECT_EQ(view.notices[0].text, c.message);
        EXPECT_EQ(view.notices[0].link, c.link);
        EXPECT_FALSE(exchange.socketOpen);
        EXPECT_FALSE(view.accepted);
        EXPECT_EQ(session.userNumber, 700000);
        EXPECT_EQ(session.serviceHost, "10.1.2.3");  // taken from every reply
    }
}

// A reply arriving after acceptance updates only the values from t7, t8 and t9. A t7 without '#'
// gives an empty host and the whole text as the port. A one-part t8 becomes the telephone, the
// last part of "77#two#one", leaving the email empty and the referrer 0.
TEST_F(LoginControllerTest, LateReplyChangesOnlyTheServiceValues) {
    make({});
    net::LoginReply first = Reply(1);
    exchange.queueReply(first);
    controller->login(form("1001", "pw"));
    ASSERT_TRUE(view.accepted);
    view.accepted = false;

    net::LoginReply late = Reply(0, QStringLiteral("refused"));
    late.userNumber = 999;
    late.t7 = "host2";  // no '#': all of it is the port part
    late.t8 = "only";
    late.t9 = "2030-12-31";
    late.t10 = "other";
    exchange.deliver(late);
    EXPECT_EQ(session.serviceHost, QString());
    EXPECT_EQ(session.servicePort, "host2");
    EXPECT_EQ(session.telephone, "only");
    EXPECT_EQ(session.email, QString());
    EXPECT_EQ(session.referrer, 0);
    EXPECT_EQ(session.memberExpiry, "2030-12-31");
    EXPECT_EQ(session.userNumber, 812345);
    EXPECT_EQ(session.nickname, QStringLiteral("小明"));
    EXPECT_TRUE(view.notices.empty());
    EXPECT_FALSE(view.accepted);
}

// The reply to our request that is not a login reply we can read is a failed login, said so.
TEST_F(LoginControllerTest, UnreadableOrWrongRepliesEndTheAttempt) {
    // One packet of another type, and one of the login-reply type whose body is too short to read
    // as a reply.
    net::SystemNotice other;
    other.second = "hello";
    net::TwoIntTextBody cut;  // a body far shorter than a user record
    cut.type = net::msg::kLoginReply;
    make({});
    // Both packets take the same path: one generic failure message, the normal title restored, and
    // the socket closed once.
    for (net::Packet* reply :
         {static_cast<net::Packet*>(&other), static_cast<net::Packet*>(&cut)}) {
        view.messages.clear();
        exchange.queueReply(*reply);
        const int closes = exchange.closes;
        controller->login(form("1001", "pw"));
        ASSERT_EQ(view.messages.size(), 1u);
        EXPECT_EQ(view.lastMessage(), QStringLiteral("登录服务器失败，请稍候再试!"));
        EXPECT_EQ(view.titles.back(), QStringLiteral("Morvala游戏中心"));
        EXPECT_FALSE(exchange.socketOpen);
        EXPECT_EQ(exchange.closes, closes + 1);
        EXPECT_FALSE(session.loggedIn);
        EXPECT_FALSE(view.accepted);
    }
}

// duringConnect runs while the connect is still pending. The second login, the clear and the
// register calls made then are all ignored: one connect, no questions, no registrations. The exit
// abandons the exchange before anything is sent and cancels the dialog. The busy state is set once
// and cleared once.
TEST_F(LoginControllerTest, ExitDuringTheWaitEndsItAndASecondLoginIsIgnored) {
    make({});
    int presses = 0;
    exchange.duringConnect = [&] {
        ++presses;
        controller->login(form("1001", "pw"));  // the user presses again while waiting
        controller->clearRecord("1001");
        controller->registerClicked(QStringLiteral("二区"));
        controller->exitClicked();
    };
    controller->login(form("1001", "pw"));
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(exchange.connects.size(), 1u);
    EXPECT_EQ(exchange.abandons, 1);
    EXPECT_TRUE(exchange.sent.empty());
    EXPECT_TRUE(view.messages.empty());
    EXPECT_TRUE(view.questions.empty());
    EXPECT_EQ(view.registrations, 0);
    EXPECT_TRUE(view.cancelled);
    EXPECT_EQ(view.busy, (std::vector<bool>{true, false}));
}

// The focus starts on the account box with no remembered login, and on the password box when one
// is preselected.
TEST_F(LoginControllerTest, FocusStartsWhereTheUserTypesNext) {
    make({});
    EXPECT_EQ(view.focus, "account");
    view = FakeLoginView();
    make({Saved("1002", "")});
    EXPECT_EQ(view.focus, "password");
}

// A successful registration replaces the preselected account. Its placeholder is dropped, so the
// password typed next is the one sent.
TEST_F(LoginControllerTest, ARegisteredAccountIsTheOneToLogInWith) {
    make({Saved("1002", "secret")});
    view.registeredName = QStringLiteral("new_user");
    controller->registerClicked(QStringLiteral("二区"));
    EXPECT_EQ(view.accountText, "new_user");
    EXPECT_EQ(view.passwordText, QString());  // not the remembered account's placeholder
    EXPECT_FALSE(view.rememberPassword);
    EXPECT_EQ(view.focus, "password");
    exchange.queueStatus(net::kStatusTimeout);
    controller->login(form("new_user", "typed"));
    ASSERT_TRUE(sentRequest());
    EXPECT_EQ(sentRequest()->password, "typed");
}

// These packets arrive while no attempt is waiting. Both are dispatched, yet neither logs in,
// accepts or raises a notice.
TEST_F(LoginControllerTest, OtherPacketsAndBrokenRepliesAreIgnored) {
    make({});
    controller->login(form("", ""));  // takes slot 0 even when a check fails
    net::SystemNotice notice;
    notice.second = "hello";
    exchange.deliver(notice);
    net::TwoIntTextBody cut;  // a body far shorter than a user record
    cut.type = net::msg::kLoginReply;
    exchange.deliver(cut);
    EXPECT_EQ(exchange.dispatched, 2);
    EXPECT_FALSE(session.loggedIn);
    EXPECT_FALSE(view.accepted);
    EXPECT_TRUE(view.notices.empty());
}

// A blank account gets the account message without a question. A "no" answer leaves the records
// untouched. The account text is trimmed before matching, so " 1003 " removes 1003. The rewrite
// gets the rest newest first, and the dialog reselects its first entry and loads that record's
// flags.
TEST_F(LoginControllerTest, ClearingARecordAsksThenRewritesTheRest) {
    make({Saved("1001", "a"), Saved("1002", "", true), Saved("1003", "c")});
    controller->clearRecord("  ");
    EXPECT_EQ(view.lastMessage(), QStringLiteral("请填写正确的用户号码!"));
    EXPECT_TRUE(view.questions.empty());

    view.answers = {false};
    controller->clearRecord("1003");
    EXPECT_EQ(view.questions.back(), QStringLiteral("确定想清除此号码吗？"));
    EXPECT_TRUE(rewrites.empty());

    controller->clearRecord(" 1003 ");
    ASSERT_EQ(rewrites.size(), 1u);
    ASSERT_EQ(rewrites[0].size(), 2);
    EXPECT_EQ(rewrites[0][0].accountName, "1002");  // newest first, as the dialog holds them
    EXPECT_EQ(rewrites[0][1].accountName, "1001");
    EXPECT_EQ(view.accounts, QStringList({"1002", "1001"}));
    EXPECT_EQ(view.selectedAccount, 0);
    EXPECT_FALSE(view.rememberPassword);  // 1002's flags are loaded
    EXPECT_TRUE(view.lockMachine);
    EXPECT_EQ(controller->rememberedInFileOrder().size(), 2);
}

// The dialog's deletions and the save after an accepted login meet in client.cfg; this is the
// path the application takes (rewrite on delete, then save the dialog's list with the login).
TEST_F(LoginControllerTest, ClearedRecordsStayClearedInClientCfg) {
    QTemporaryDir dir;
    const QString cfg = dir.filePath(QStringLiteral("client.cfg"));
    struct Case {
        QVector<SavedLogin> remembered;
        QString cleared, loggedIn;
        QStringList expected;  // file order afterwards
    } cases[] = {
        {{Saved("1001", "a"), Saved("1002", "b"), Saved("1003", "c")},
         "1002",
         "1001",
         {"1003", "1001"}},
        {{Saved("1001", "a")}, "1001", "1009", {"1009"}},  // the last record
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(SaveLogins(cfg, c.remembered, SavedLogin{}));
        QVector<SavedLogin> fromFile;
        ASSERT_TRUE(LoadLogins(cfg, fromFile));
        exchange = FakeExchange();
        view = FakeLoginView();
        rewrites.clear();
        make(fromFile);
        controller->clearRecord(c.cleared);
        ASSERT_EQ(rewrites.size(), 1u);
        ASSERT_TRUE(SaveLogins(cfg, rewrites[0], SavedLogin{}));  // rewritten newest first
        // Only when the single record is cleared is the dialog left with no account and an empty,
        // unremembered password.
        if (c.remembered.size() == 1) {
            EXPECT_TRUE(view.accounts.isEmpty());
            EXPECT_EQ(view.passwordText, QString());
            EXPECT_FALSE(view.rememberPassword);
        }

        net::LoginReply reply = Reply(1);
        exchange.queueReply(reply);
        controller->login(form(c.loggedIn, "pw"));
        ASSERT_TRUE(view.accepted);
        ASSERT_TRUE(
            SaveLogins(cfg, controller->rememberedInFileOrder(), controller->acceptedLogin()));
        QVector<SavedLogin> after;
        ASSERT_TRUE(LoadLogins(cfg, after));
        QStringList names;
        for (const SavedLogin& s : after) names << s.accountName;
        EXPECT_EQ(names, c.expected) << c.cleared.toStdString();
    }
}

// With no adapter address, locking fails at once and the box stays clear. With an adapter, each
// unticked click asks a question: the first is answered no and leaves it unlocked, the second yes.
// A click on a ticked box clears it without asking, so two questions in all.
TEST_F(LoginControllerTest, LockingTheMachineNeedsAnAdapterAndAYes) {
    make({});
    adapters.clear();
    controller->lockClicked();
    EXPECT_EQ(view.lastMessage(), QStringLiteral("锁定本机失败！"));
    EXPECT_FALSE(view.lockMachine);

    adapters = {QStringLiteral("0A1B2C3D4E5F\n")};
    view.answers = {false, true};
    controller->lockClicked();
    EXPECT_FALSE(controller->lockMachine());
    EXPECT_EQ(
        view.questions.back(),
        QStringLiteral(
            "锁定本机后，此用户将不能在别的机器登录，\n\r\n\r\n\r       您确定要锁定本机吗？"));
    controller->lockClicked();
    EXPECT_TRUE(controller->lockMachine());
    EXPECT_TRUE(view.lockMachine);
    controller->lockClicked();  // a ticked box is cleared without asking
    EXPECT_FALSE(view.lockMachine);
    EXPECT_EQ(view.questions.size(), 2u);
}

// The record kept after acceptance always has the account name, but the password only when
// remember-password was ticked.
TEST_F(LoginControllerTest, AcceptedLoginKeepsThePasswordOnlyWhenRemembered) {
    for (const bool remember : {true, false}) {
        exchange = FakeExchange();
        make({});
        net::LoginReply reply = Reply(1);
        exchange.queueReply(reply);
        LoginForm f = form("1001", "pw");
        f.rememberPassword = remember;
        controller->login(f);
        const SavedLogin saved = controller->acceptedLogin();
        EXPECT_EQ(saved.accountName, "1001");
        EXPECT_EQ(saved.rememberPassword, remember);
        EXPECT_EQ(saved.password, remember ? "pw" : "");
    }
}

// An unknown server name warns and leaves the preset default address in the session. A known one
// stores its address and parsed port before the registration view opens. The password and
// agreement links are built on the web base, while the banner uses its own link unchanged.
TEST_F(LoginControllerTest, RegistrationNeedsAServerAndLinksOpenTheCentresPages) {
    make({});
    controller->registerClicked("none");
    EXPECT_EQ(view.lastMessage(), QStringLiteral("请选择正确的服务器!"));
    EXPECT_EQ(view.registrations, 0);
    EXPECT_EQ(session.serverAddress, "127.0.0.9");  // the preset default stays
    controller->registerClicked(QStringLiteral("二区"));
    EXPECT_EQ(view.registrations, 1);
    EXPECT_EQ(session.serverAddress, "10.0.0.2");
    EXPECT_EQ(session.gamePort, 6001);

    controller->forgotPasswordClicked();
    controller->agreementTextClicked();
    controller->bannerClicked();
    EXPECT_EQ(view.urls, QStringList({"http://web.test/GetPass.aspx",
                                      "http://web.test/gservie.html", "http://web.test/banner"}));
}

// Exit only cancels the dialog; the close button also closes the exchange's socket.
TEST_F(LoginControllerTest, CloseButtonClosesTheSocketExitDoesNot) {
    make({});
    controller->exitClicked();
    EXPECT_TRUE(view.cancelled);
    EXPECT_EQ(exchange.closes, 0);
    controller->closeClicked();
    EXPECT_EQ(exchange.closes, 1);
}

// The message depends only on whether the delete callback reports finding cached lists.
TEST_F(LoginControllerTest, DeletingCachedListsSaysWhatHappened) {
    make({});
    controller->deleteCachedListsClicked();
    EXPECT_EQ(view.lastMessage(), QStringLiteral("请确认大厅安装路径是否正确！"));
    cachedListsFound = true;
    controller->deleteCachedListsClicked();
    EXPECT_EQ(view.lastMessage(), QStringLiteral("请重新登录游戏大厅！"));
}

}  // namespace
