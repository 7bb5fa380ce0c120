// The login server's answers, driven directly with decoded messages.
#include "centre/login/login_service.h"

#include <gtest/gtest.h>

#include "centre/core/frame_codec.h"
#include "centre/store/seed.h"
#include "net/gbk.h"
#include "tests/centre/centre_test_support.h"

namespace centre {
namespace {

using centre_test::MakeLogin;
using centre_test::MakeRegistration;

// Each test gets a new database file in its own temporary directory, seeded with demo accounts, so
// user numbers such as 100003 and the next free 100007 are the same every run.
class LoginServiceTest : public ::testing::Test {
  protected:
    // Fields are built in declaration order: dir_ before db_ before store_, so the file path
    // exists and the store has an open database; reordering those members would build them before
    // what they depend on.
    LoginServiceTest() : db_(dir_.path() / "c.sqlite"), store_(db_) {
        SeedIfNew(store_);
        LoginSettings settings;
        settings.serviceHost = "10.1.2.3";
        settings.servicePort = 6123;
        settings.webBase = "http://c:1";
        settings.passwordCost = PasswordCost::kMinimal;
        // A fixed day is given to the service, so tier and expiry fields in login replies do not
        // change with the real clock.
        settings.today = [] { return std::string("2026-12-12"); };
        service_ = std::make_unique<LoginService>(store_, settings);
    }
    // Reply texts are GBK; converting them to UTF-8 lets the tests compare against the literals in
    // this source.
    static std::string Utf8(const std::string& gbk) { return net::GbkToUtf8(gbk); }

    centre_test::TempDir dir_;
    Database db_;
    AccountStore store_;
    std::unique_ptr<LoginService> service_;
};

// The name is sent with spaces around it and still logs in, so it is trimmed; t7 joins the
// settings' host and port with '#', and t8 joins referrer, e-mail and telephone the same way.
TEST_F(LoginServiceTest, AcceptedReplyCarriesTheWholeAccount) {
    // hongzuan: tier 3 until 2028-06-30, clan 逍遥阁 / 帮主, 120 games.
    LoginOutcome out = service_->login(MakeLogin(" hongzuan ", "Red2026ok"));
    const net::LoginReply& r = out.reply;
    ASSERT_EQ(r.b2, net::login::kAccepted);
    // acceptedNumber is filled only on success; the refusal test expects it empty.
    EXPECT_EQ(out.acceptedNumber, 100003);
    EXPECT_EQ(r.userNumber, 100003);
    EXPECT_EQ(r.t1, "hongzuan");
    EXPECT_EQ(r.b1, 1);
    EXPECT_EQ(r.i1, 4);
    EXPECT_EQ(Utf8(r.t2), "逍遥阁#帮主");
    EXPECT_EQ(r.t3, "3");
    EXPECT_EQ(r.t4, "200000");
    EXPECT_EQ(r.t5, "");
    EXPECT_EQ(r.t6, "120");
    EXPECT_EQ(r.t7, "10.1.2.3#6123");
    EXPECT_EQ(r.t8, "0#hongzuan@example.com#02161234567");
    EXPECT_EQ(r.t9, "2028-06-30");
    EXPECT_EQ(Utf8(r.t10), "红尘过客");
}

// A name made of digits is looked up as a user number; t1 then gives the stored name.
TEST_F(LoginServiceTest, UserNumberWorksAsTheAccountName) {
    LoginOutcome out = service_->login(MakeLogin("100004", "Purple2026ok"));
    ASSERT_EQ(out.reply.b2, net::login::kAccepted);
    EXPECT_EQ(out.reply.t1, "zizuan");
    EXPECT_EQ(out.reply.t3, "4");
}

// With the membership over before the fixed day, the tier t3 reads 0 and t9 holds 无 rather than a
// date.
TEST_F(LoginServiceTest, ExpiredMembershipCountsAsNone) {
    LoginOutcome out = service_->login(MakeLogin("小红", "Hong2026ok"));
    ASSERT_EQ(out.reply.b2, net::login::kAccepted);
    EXPECT_EQ(out.reply.t3, "0");
    EXPECT_EQ(Utf8(out.reply.t9), "无");
}

// Wrong password, password in the wrong case, unknown name, unknown number and a number with a bad
// password all give kBadCredentials and one shared t5 text, so the reply never shows which part
// failed.
TEST_F(LoginServiceTest, RefusalsShareOneTextAndGiveNoNumber) {
    const std::pair<const char*, const char*> cases[] = {{"hongzuan", "wrong"},
                                                         {"hongzuan", "red2026ok"},
                                                         {"nobody", "Red2026ok"},
                                                         {"999999", "Red2026ok"},
                                                         {"100003", "x"}};
    for (auto [account, password] : cases) {
        LoginOutcome out = service_->login(MakeLogin(account, password));
        EXPECT_EQ(out.reply.b2, net::login::kBadCredentials) << account << "/" << password;
        EXPECT_FALSE(out.acceptedNumber);
        EXPECT_EQ(Utf8(out.reply.t5),
                  "用户名或密码错误，请确认后重新登录！#http://c:1/GetPass.aspx");
        EXPECT_EQ(out.reply.t7, "10.1.2.3#6123");  // stored by the hall whatever the result
        EXPECT_EQ(out.reply.t10, "");
    }
    // A name of spaces only trims to nothing and gets kMalformed instead of the credentials
    // refusal.
    EXPECT_EQ(service_->login(MakeLogin("  ", "x")).reply.b2, net::login::kMalformed);
}

TEST_F(LoginServiceTest, WeakPasswordIsAcceptedWithTheNotice) {
    // A simple password still logs in, but b2 becomes kAcceptedWithNotice and t5 tells the player
    // to change it.
    LoginOutcome out = service_->login(MakeLogin("xiaoming", "123456"));
    EXPECT_EQ(out.reply.b2, net::login::kAcceptedWithNotice);
    EXPECT_EQ(out.acceptedNumber, 100005);
    EXPECT_EQ(Utf8(out.reply.t5),
              "您的密码设置过于简单！\r\n为了更好地保护您的帐号，请登录后立即修改您的密码!");
}

TEST_F(LoginServiceTest, LockedAccountOnlyOpensFromItsMachines) {
    const std::string home = "00163E0A1B2C\n", other = "AABBCCDDEEFF\n";
    // Locking: lower-case and trailing line feeds are normalised; junk is dropped.
    auto lock = service_->login(MakeLogin("lanzuan", "Blue2026ok", 1, {"00163e0a1b2c\n", "junk"}));
    ASSERT_EQ(lock.reply.b2, net::login::kAccepted);
    EXPECT_EQ(store_.machineLock(100001), std::vector<std::string>{"00163E0A1B2C"});

    struct Case {
        std::vector<std::string> addresses;
        uint8_t result;
    };
    const Case cases[] = {{{other}, net::login::kOtherMachine},
                          {{}, net::login::kOtherMachine},
                          {{"112233445566\n", home}, net::login::kAccepted}};
    for (const Case& c : cases) {
        auto out = service_->login(MakeLogin("lanzuan", "Blue2026ok", 1, c.addresses));
        EXPECT_EQ(out.reply.b2, c.result) << c.addresses.size();
        if (c.result == net::login::kOtherMachine) {
            EXPECT_EQ(Utf8(out.reply.t5), "对不起，此帐号已锁定在其他机器上，不能在本机登录！");
        }
    }
    // A wrong password from another machine still reads as a wrong password.
    EXPECT_EQ(service_->login(MakeLogin("lanzuan", "nope", 0, {other})).reply.b2,
              net::login::kBadCredentials);
    // From its own machine with the box cleared, the lock is lifted.
    EXPECT_EQ(service_->login(MakeLogin("lanzuan", "Blue2026ok", 0, {home})).reply.b2,
              net::login::kAccepted);
    // The flag-0 login from home lifted the lock, so another machine now gets in too.
    EXPECT_EQ(service_->login(MakeLogin("lanzuan", "Blue2026ok", 0, {other})).reply.b2,
              net::login::kAccepted);
}

TEST_F(LoginServiceTest, CheckNameTellsFreeTakenAndInvalid) {
    struct Case {
        const char* name;
        int first;
        const char* text;
    };
    const Case cases[] = {
        {"brandnew", 1, "恭喜您，该用户名可以注册！"},
        {"HONGZUAN", 0, "对不起，该用户名已被注册，请选择其他用户名！"},
        {"小红", 0, "对不起，该用户名已被注册，请选择其他用户名！"},
        {"ab", 2, "用户名长度不对!"},
    };
    for (const Case& c : cases) {
        net::CheckNameRequest request;
        // The request carries GBK text, as the hall sends it, so names are converted before the
        // call.
        request.second = net::Utf8ToGbk(c.name);
        net::CheckNameReply reply = service_->checkName(request);
        EXPECT_EQ(reply.first, c.first) << c.name;
        EXPECT_EQ(Utf8(reply.text), c.text) << c.name;
    }
}

// Registering with referrer 100003 gives the next number, 100007; texts[0] repeats it as text,
// texts[1] is the web base with /gclient.aspx, and the later login shows the new account's
// defaults in b1, i1, t4 and t8.
TEST_F(LoginServiceTest, RegistrationCreatesAnAccountThatLogsIn) {
    net::RegisterRequest request = MakeRegistration("新玩家", "Fresh2026");
    request.t2 = "100003";  // referred by hongzuan
    net::RegisterReply reply = service_->registerAccount(request);
    ASSERT_EQ(reply.ints[0], 1) << Utf8(reply.texts[2]);
    const int32_t number = reply.ints[1];
    EXPECT_EQ(number, 100007);  // after the seeded demo players
    EXPECT_EQ(reply.texts[0], "100007");
    EXPECT_EQ(reply.texts[1], "http://c:1/gclient.aspx");
    EXPECT_NE(Utf8(reply.texts[2]).find("100007"), std::string::npos);

    LoginOutcome out = service_->login(MakeLogin("新玩家", "Fresh2026"));
    ASSERT_EQ(out.reply.b2, net::login::kAccepted);
    EXPECT_EQ(out.reply.userNumber, number);
    EXPECT_EQ(out.reply.b1, 0);
    EXPECT_EQ(out.reply.i1, 3);
    EXPECT_EQ(out.reply.t4, "1000");
    EXPECT_EQ(out.reply.t8, "100003#new@example.com#13812345678");

    // The same name again, in another case, is refused.
    net::RegisterReply again = service_->registerAccount(MakeRegistration("新玩家", "Other2026"));
    // A refused duplicate gets the same taken text that checkName gives.
    EXPECT_EQ(again.ints[0], 0);
    EXPECT_EQ(Utf8(again.texts[2]), "对不起，该用户名已被注册，请选择其他用户名！");
}

TEST_F(LoginServiceTest, RegisteredAccountsAlwaysGetALoginReplyThatFitsAFrame) {
    // Every text of the login reply at its longest: a 20-byte name, the weak-password notice,
    // a referrer, a 13-digit telephone and the longest e-mail the server takes. A longer
    // e-mail would make every later login reply too big to send.
    struct Case {
        size_t emailBytes;
        bool accepted;
    };
    for (const Case& c : {Case{50, true}, Case{51, false}, Case{900, false}}) {
        const std::string name = "一二三四五六七八九" + std::to_string(c.emailBytes % 10);
        // A 7-character numeric password draws the weak-password notice, so t5 is at its longest
        // too.
        net::RegisterRequest request = MakeRegistration(name, "1234567");
        request.t2 = "100003";
        request.t3 = "1381234567890";
        // The e-mail is emailBytes − 7 letters plus the 7 bytes of "@ex.com", so it is exactly
        // emailBytes long: 50 gives 43 letters.
        request.t5 = std::string(c.emailBytes - 7, 'm') + "@ex.com";
        net::RegisterReply reply = service_->registerAccount(request);
        ASSERT_EQ(reply.ints[0] == 1, c.accepted) << c.emailBytes;
        if (!c.accepted) {
            EXPECT_EQ(Utf8(reply.texts[2]), "对不起，电子邮箱有误，请重新输入！");
            continue;
        }
        LoginOutcome out = service_->login(MakeLogin(name, "1234567"));
        ASSERT_EQ(out.reply.b2, net::login::kAcceptedWithNotice);
        // An empty vector from EncodeFrame is what this test reads as a reply too big to send.
        EXPECT_FALSE(EncodeFrame(out.reply).empty()) << c.emailBytes;
    }
}

// Each case spoils one field of a valid request: a 5-character password, an e-mail with no '@', a
// name with a space, a referrer number that does not exist, gender 7; each is refused with
// texts[1] "NULL" and its own text.
TEST_F(LoginServiceTest, RegistrationRulesAreCheckedByTheServer) {
    struct Case {
        void (*breakIt)(net::RegisterRequest&);
        const char* text;
    };
    const Case cases[] = {
        {[](net::RegisterRequest& r) { r.t10 = "12345"; },
         "密码必须大于6位或密码不能为空,请输入密码!"},
        {[](net::RegisterRequest& r) { r.t5 = "nomail"; }, "对不起，电子邮箱有误，请重新输入！"},
        {[](net::RegisterRequest& r) { r.t1 = "bad name"; },
         "用户名称只能为汉字、英文小写(a-z)、大写(A-Z)、数字(0-9)、下划线(_)、中划线(-)!"},
        {[](net::RegisterRequest& r) { r.t2 = "123456"; }, "推荐人用户ID不存在，请重新输入！"},
        {[](net::RegisterRequest& r) { r.b1 = 7; }, "性别有误，请重新选择！"},
    };
    const int64_t before = store_.count();
    for (const Case& c : cases) {
        net::RegisterRequest request = MakeRegistration("ruletest", "Fresh2026");
        c.breakIt(request);
        net::RegisterReply reply = service_->registerAccount(request);
        EXPECT_EQ(reply.ints[0], 0) << c.text;
        EXPECT_EQ(reply.texts[1], "NULL");
        EXPECT_EQ(Utf8(reply.texts[2]), c.text);
    }
    // The account count is the same as before, so no refused registration left a partial account.
    EXPECT_EQ(store_.count(), before);
}

}  // namespace
}  // namespace centre
