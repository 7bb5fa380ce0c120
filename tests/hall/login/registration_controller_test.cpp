// The registration dialog's rules: local checks in their order, the name check and the
// registration exchange.
#include "hall/login/logic/registration_controller.h"

#include <gtest/gtest.h>

#include "net/framing.h"
#include "net/messages.h"
#include "platform/gbk_text.h"
#include "tests/support/fake_exchange.h"
#include "tests/support/fake_login_views.h"

using hall::login::DigitsBox;
using hall::login::RegistrationController;
using hall::login::RegistrationForm;
using test_support::FakeExchange;
using test_support::FakeRegistrationView;

namespace {

// Builds a form that passes every local check: a 10-byte name, a 7-character password with an
// equal confirmation, an 18-digit ID, an 11-digit phone and no referrer. Each case below changes
// only the fields it tests.
RegistrationForm GoodForm() {
    RegistrationForm f;
    f.name = QStringLiteral("new_user-1");
    f.password = QStringLiteral("secret1");
    f.confirmation = QStringLiteral("secret1");
    f.genderIndex = 1;
    f.email = QStringLiteral("a@b.cn");
    f.portraitIndex = 4;
    f.idCard = QStringLiteral("110101199001011234");
    f.telephone = QStringLiteral("13800138000");
    f.referrer = QString();
    return f;
}

class RegistrationControllerTest : public ::testing::Test {
  protected:
    RegistrationControllerTest() {
        session.serverAddress = QStringLiteral("10.0.0.2");
        session.gamePort = 6001;
        controller.open();
    }
    FakeRegistrationView view;
    FakeExchange exchange;
    hall::login::LoginSession session;
    // The controller is declared last so that the view, exchange and session it is built from are
    // constructed before it.
    RegistrationController controller{view, exchange, session, QStringLiteral("http://web.test")};
};

// Length is counted in GBK bytes after trimming, and 3 to 20 bytes pass. Ten Han characters are 20
// bytes and pass, while eleven are 22 and fail. An empty or wrong-length name clears the
// passwords. A forbidden character focuses the name box instead. The character check looks at GBK
// bytes, so a trail byte equal to a forbidden ASCII character is refused.
TEST_F(RegistrationControllerTest, NameCheckRulesInOrder) {
    const QString tenHan = QStringLiteral("汉字汉字汉字汉字汉字");  // 20 bytes
    struct Case {
        QString name;
        QString message;  // empty: passes and is sent
        bool clearsPasswords, focusesName;
    } cases[] = {
        {"   ", "用户名不能为空!", true, false},
        {" ab ", "用户名长度不对!", true, false},
        {"abc", "", false, false},
        {"abcdefghij0123456789", "", false, false},
        {"abcdefghij0123456789x", "用户名长度不对!", true, false},
        {tenHan, "", false, false},
        {tenHan + QStringLiteral("汉"), "用户名长度不对!", true, false},
        {"a.bc", "用户名称只能为汉字、英文小写(a-z)、大写(A-Z)、数字(0-9)、下划线(_)、中划线(-)!",
         false, true},
        {"a bc", "用户名称只能为汉字、英文小写(a-z)、大写(A-Z)、数字(0-9)、下划线(_)、中划线(-)!",
         false, true},
        {"ab\\c", "用户名称只能为汉字、英文小写(a-z)、大写(A-Z)、数字(0-9)、下划线(_)、中划线(-)!",
         false, true},
        {"a\"b_c-D9", "", false, false},
        // GBK 0x81 0x40: a character whose second byte is the forbidden '@'.
        {QStringLiteral("ab丂"),
         "用户名称只能为汉字、英文小写(a-z)、大写(A-Z)、数字(0-9)、下划线(_)、中划线(-)!", false,
         true},
    };
    for (const Case& c : cases) {
        view = FakeRegistrationView();
        exchange.sent.clear();
        // A queued status of 0 brings no reply, so an accepted name always ends with the
        // login-server failure message. Only the request's contents are compared.
        exchange.queueStatus(0);
        controller.checkNameClicked(c.name);
        SCOPED_TRACE(c.name.toStdString());
        if (c.message.isEmpty()) {
            ASSERT_EQ(exchange.sent.size(), 1u);
            const auto req = net::UnpackAs<net::CheckNameRequest>(exchange.sent[0]);
            ASSERT_TRUE(req);
            EXPECT_EQ(req->first, "");
            // The request carries the trimmed name in GBK, an empty first text and the fixed user
            // number 700000.
            EXPECT_EQ(req->second, ToGbk(c.name.trimmed()));
            EXPECT_EQ(req->userNumber, 700000);
            EXPECT_EQ(view.lastMessage(), QStringLiteral("登录服务器失败，请稍候再试!"));
        } else {
            EXPECT_TRUE(exchange.sent.empty());
            EXPECT_EQ(view.lastMessage(), c.message);
        }
        // These two flags are checked whether the name passes or fails, so passing names must
        // neither clear the passwords nor focus the name box.
        EXPECT_EQ(view.passwordClears > 0, c.clearsPasswords);
        EXPECT_EQ(view.nameFocus > 0, c.focusesName);
    }
}

// Each case breaks the good form so that exactly one message appears before any connection is
// tried. The order is name presence and length, password length of at least 6 bytes, confirmation
// match, password different from the name, email, ID of 15 or 18 digits, phone of 8 to 13 digits,
// referrer empty or 6 digits, and the name's characters last.
TEST_F(RegistrationControllerTest, RegisterChecksInOrder) {
    // Holds the character-rule message. It is the one fault that leaves the passwords uncleared.
    const QString nameBytes = QStringLiteral(
        "用户名称只能为汉字、英文小写(a-z)、大写(A-Z)、数字(0-9)、下划线(_)、中划线(-)!");
    struct Case {
        const char* what;
        std::function<void(RegistrationForm&)> change;
        QString message;
        bool focusesPassword;
    } cases[] = {
        {"short name before password",
         [](auto& f) {
             // Name and password are both wrong here, and the name's length fault is the one
             // reported.
             f.name = "ab";
             f.password = "";
         },
         "用户名长度不对!", false},
        {"empty password", [](auto& f) { f.password = f.confirmation = ""; },
         "密码必须大于6位或密码不能为空,请输入密码!", true},
        {"five bytes", [](auto& f) { f.password = f.confirmation = "12345"; },
         "密码必须大于6位或密码不能为空,请输入密码!", true},
        {"mismatch", [](auto& f) { f.confirmation = "secret2"; },
         "两次输入的密码不相同，请重新输入!", true},
        {"trailing blank never matches", [](auto& f) { f.password = f.confirmation = "secret1 "; },
         "两次输入的密码不相同，请重新输入!", true},
        {"password is name", [](auto& f) { f.password = f.confirmation = "new_user-1"; },
         "密码不能与用户名相同，请重新输入!", true},
        {"email before bad name",
         [](auto& f) {
             // A name with a bad character passes the early length check, so the later email fault
             // is reported first.
             f.email = "ab.cn";
             f.name = "a.bc";
         },
         "对不起，电子邮箱有误，请重新输入！", false},
        {"id 16", [](auto& f) { f.idCard = "1101011990010112"; },
         "对不起，身份证号码有误，请重新输入！", false},
        {"tel 7", [](auto& f) { f.telephone = "1234567"; }, "对不起，电话号码有误，请重新输入！",
         false},
        {"tel 14", [](auto& f) { f.telephone = "12345678901234"; },
         "对不起，电话号码有误，请重新输入！", false},
        {"referrer 5", [](auto& f) { f.referrer = "12345"; }, "推荐人用户ID有误，请重新输入！",
         false},
        {"bad name last", [](auto& f) { f.name = "a.bc"; }, nameBytes, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view = FakeRegistrationView();
        RegistrationForm f = GoodForm();
        c.change(f);
        controller.registerClicked(f);
        EXPECT_TRUE(exchange.connects.empty());
        ASSERT_EQ(view.messages.size(), 1u);
        EXPECT_EQ(view.messages[0].text, c.message);
        // Only the password faults move focus to the password box.
        EXPECT_EQ(view.passwordFocus > 0, c.focusesPassword);
        EXPECT_EQ(view.passwordClears > 0, c.message != nameBytes);
    }
}

// Starting from a form where every field is wrong, each register press reports the next fault in
// order, and then only that field is repaired.
TEST_F(RegistrationControllerTest, WithEveryFieldWrongTheFaultsComeInOrder) {
    RegistrationForm f;
    f.name = "";
    f.password = "123";
    f.confirmation = "x";
    f.email = "no-at";
    f.idCard = "1";
    f.telephone = "1";
    f.referrer = "12";
    // Some repairs set up the next fault. Copying the bad name "a.bcdef" into the password fixes
    // its length, and once the confirmation matches, the password-equals-name rule fires. The
    // character fault surfaces only after every other field is valid.
    const std::vector<std::pair<QString, std::function<void()>>> steps = {
        {"用户名不能为空!", [&] { f.name = "ab"; }},
        {"用户名长度不对!", [&] { f.name = "a.bcdef"; }},
        {"密码必须大于6位或密码不能为空,请输入密码!", [&] { f.password = "a.bcdef"; }},
        {"两次输入的密码不相同，请重新输入!", [&] { f.confirmation = "a.bcdef"; }},
        {"密码不能与用户名相同，请重新输入!", [&] { f.password = f.confirmation = "secret1"; }},
        {"对不起，电子邮箱有误，请重新输入！", [&] { f.email = "a@b"; }},
        {"对不起，身份证号码有误，请重新输入！", [&] { f.idCard = "110101900101123"; }},
        {"对不起，电话号码有误，请重新输入！", [&] { f.telephone = "12345678"; }},
        {"推荐人用户ID有误，请重新输入！", [&] { f.referrer = "123456"; }},
        {"用户名称只能为汉字、英文小写(a-z)、大写(A-Z)、数字(0-9)、下划线(_)、中划线(-)!",
         [&] { f.name = "abc"; }},
    };
    for (const auto& [message, fix] : steps) {
        controller.registerClicked(f);
        ASSERT_EQ(view.lastMessage(), message);
        EXPECT_TRUE(exchange.connects.empty());
        fix();
    }
    // With all faults repaired, exactly one connection is attempted.
    controller.registerClicked(f);
    EXPECT_EQ(exchange.connects.size(), 1u);
}

// Each case sits on a limit that still passes, such as a 6-byte password, a 15-digit ID, an 8- or
// 13-digit phone or a 6-digit referrer. Passing is shown by a request being sent.
TEST_F(RegistrationControllerTest, BoundaryFormsPass) {
    struct Case {
        const char* what;
        std::function<void(RegistrationForm&)> change;
    } cases[] = {
        {"six byte password", [](auto& f) { f.password = f.confirmation = "123456"; }},
        {"confirmation trimmed", [](auto& f) { f.confirmation = " secret1 "; }},
        {"id 15", [](auto& f) { f.idCard = "110101900101123"; }},
        {"tel 8", [](auto& f) { f.telephone = "12345678"; }},
        {"tel 13", [](auto& f) { f.telephone = "1234567890123"; }},
        {"referrer 6", [](auto& f) { f.referrer = "700123"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        view = FakeRegistrationView();
        exchange.sent.clear();
        RegistrationForm f = GoodForm();
        c.change(f);
        controller.registerClicked(f);
        EXPECT_EQ(exchange.sent.size(), 1u);
    }
}

TEST_F(RegistrationControllerTest, RequestCarriesTheFormFields) {
    session.clientKind = 1;
    exchange.queueStatus(net::kStatusTimeout);
    // The timeout status makes the exchange end without a reply. That isolates the request's
    // contents and the failure path.
    controller.registerClicked(GoodForm());
    ASSERT_EQ(exchange.connects.size(), 1u);
    EXPECT_EQ(exchange.connects[0], std::make_pair(std::string("10.0.0.2"), 6001));
    ASSERT_EQ(exchange.sent.size(), 1u);
    const auto req = net::UnpackAs<net::RegisterRequest>(exchange.sent[0]);
    ASSERT_TRUE(req);
    EXPECT_EQ(req->routeSlot, 0);
    EXPECT_EQ(req->t1, "new_user-1");
    // A genderIndex of 1 arrives as b1 0, and a portraitIndex of 4 arrives as i1 5.
    EXPECT_EQ(req->b1, 0);  // "女"
    EXPECT_EQ(req->b2, 1);
    EXPECT_EQ(req->i1, 5);
    // An empty referrer is sent as the text "0", not as an empty string.
    EXPECT_EQ(req->t2, "0");  // no referrer
    EXPECT_EQ(req->t3, "13800138000");
    EXPECT_EQ(req->t5, "a@b.cn");
    EXPECT_EQ(req->t7, "110101199001011234");
    EXPECT_EQ(req->t10, "secret1");
    EXPECT_EQ(req->t4 + req->t6 + req->t8 + req->t9, "");
    EXPECT_EQ(view.titles.front(), QStringLiteral("Morvala游戏中心 - 注册中..."));
    EXPECT_EQ(view.lastMessage(), QStringLiteral("登录服务器失败，请稍候再试!"));
    // The socket is closed after a timeout as well as after a refused connect.
    EXPECT_FALSE(exchange.socketOpen);

    // A failed connect gives a different message from a failed exchange.
    exchange.connectSucceeds = false;
    controller.registerClicked(GoodForm());
    EXPECT_EQ(view.lastMessage(), QStringLiteral("连接服务器失败，请稍候再试!"));
    EXPECT_FALSE(exchange.socketOpen);
}

// Only a code from 1 through 999 in ints[0] accepts the registration. Accepting closes the dialog,
// passes the name on, and shows texts[2] as a notice linked to texts[1]. Any other code shows
// texts[2] as a plain message and clears the passwords. Either way, the title ends empty and the
// socket is closed.
TEST_F(RegistrationControllerTest, RegisterReplyAcceptsOnlyOneTo999) {
    struct Case {
        int32_t code;
        bool accepted;
    } cases[] = {{1, true}, {999, true}, {0, false}, {1000, false}, {-1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        view = FakeRegistrationView();
        net::RegisterReply reply;
        reply.ints[0] = c.code;
        reply.texts = {"", "http://web/welcome", ToGbk(QStringLiteral("注册成功"))};
        exchange.queueReply(reply);
        controller.registerClicked(GoodForm());
        EXPECT_EQ(view.titles.back(), QString());
        EXPECT_FALSE(exchange.socketOpen);
        EXPECT_EQ(view.closed, c.accepted);
        EXPECT_EQ(view.registeredName, c.accepted ? GoodForm().name : QString());
        if (c.accepted) {
            ASSERT_EQ(view.notices.size(), 1u);
            EXPECT_EQ(view.notices[0].text, QStringLiteral("注册成功"));
            EXPECT_EQ(view.notices[0].link, "http://web/welcome");
        } else {
            EXPECT_TRUE(view.notices.empty());
            EXPECT_EQ(view.lastMessage(), QStringLiteral("注册成功"));
            EXPECT_GT(view.passwordClears, 0);
        }
    }
}

// During the check the title shows a checking suffix, and afterwards the plain title is restored.
TEST_F(RegistrationControllerTest, NameReplyIsShownAndTheSocketClosed) {
    net::CheckNameReply reply;
    reply.text = ToGbk(QStringLiteral("该用户名可以使用"));
    exchange.queueReply(reply);
    controller.checkNameClicked("abcdef");
    EXPECT_EQ(view.titles.front(), QStringLiteral("Morvala游戏中心 - 正在检测用户名..."));
    EXPECT_EQ(view.titles.back(), QStringLiteral("Morvala游戏中心"));
    EXPECT_EQ(view.lastMessage(), QStringLiteral("该用户名可以使用"));
    EXPECT_FALSE(exchange.socketOpen);

    net::TwoIntTextBody overrun;  // a text running past the end is refused
    overrun.type = net::msg::kCheckNameReply;
    overrun.text = "abc";
    overrun.packHeader();
    // Shrinking the packed length by two leaves the text's stated size running past the packet's
    // end. No second message may appear, so the message count stays at 1.
    overrun.length -= 2;
    overrun.encipher();
    exchange.dispatch(overrun.wire, overrun.length, "x", 1);
    EXPECT_EQ(view.messages.size(), 1u);
}

// Only ASCII 0-9 are kept, and an empty box is left alone. Full-width digits, Arabic-Indic digits,
// signs, blanks and letters all clear the box that was edited.
TEST_F(RegistrationControllerTest, DigitBoxesTakeExactlyTheDigits) {
    struct Case {
        QString text;
        bool cleared;
    } cases[] = {{"", false},    {"0123456789", false}, {"5311679838", false}, {"123a", true},
                 {"12 3", true}, {"１２３", true},      {"٣", true},           {"-1", true}};
    for (const Case& c : cases) {
        view.clearedBoxes.clear();
        controller.digitsEdited(DigitsBox::Referrer, c.text);
        EXPECT_EQ(!view.clearedBoxes.empty(), c.cleared) << c.text.toStdString();
    }
    controller.digitsEdited(DigitsBox::Telephone, "138x");
    EXPECT_EQ(view.clearedBoxes.back(), DigitsBox::Telephone);
}

TEST_F(RegistrationControllerTest, RewardPageAndCancel) {
    controller.rewardInfoClicked();
    // The reward page is the web base URL joined with a fixed path.
    EXPECT_EQ(view.urls, QStringList{"http://web.test/client/suggest_jp.html"});
    controller.cancelClicked();
    EXPECT_TRUE(view.closed);
}

// A reply of another kind, or one that does not unpack, ends the exchange like a missing one.
TEST_F(RegistrationControllerTest, UnreadableOrWrongRepliesEndTheExchange) {
    net::SystemNotice other;
    other.second = "hello";
    // A reply body whose only field set is the type is not packed, so it cannot unpack as a
    // registration reply.
    net::TwoIntTextBody cut;
    cut.type = net::msg::kRegisterReply;
    for (net::Packet* reply :
         {static_cast<net::Packet*>(&other), static_cast<net::Packet*>(&cut)}) {
        view = FakeRegistrationView();
        view.titles = {QStringLiteral("用户注册")};
        exchange.queueReply(*reply);
        controller.registerClicked(GoodForm());
        EXPECT_EQ(view.lastMessage(), QStringLiteral("登录服务器失败，请稍候再试!"));
        EXPECT_FALSE(exchange.socketOpen);
        // The title set before the attempt is restored, and the dialog stays open.
        EXPECT_EQ(view.titles.back(), QStringLiteral("用户注册"));
        EXPECT_FALSE(view.closed);
    }
}

TEST_F(RegistrationControllerTest, CancelDuringTheWaitEndsItQuietly) {
    int presses = 0;
    // The hook runs while the connect is still pending. A second register press there must not
    // start another connection, and the cancel abandons the pending exchange.
    exchange.duringConnect = [&] {
        ++presses;
        controller.registerClicked(GoodForm());  // ignored: the first is still waited for
        controller.cancelClicked();
    };
    controller.registerClicked(GoodForm());
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(exchange.connects.size(), 1u);
    EXPECT_EQ(exchange.abandons, 1);
    // After the abandon nothing is sent, no message is shown, and the busy state is set once and
    // then cleared.
    EXPECT_TRUE(exchange.sent.empty());
    EXPECT_TRUE(view.messages.empty());
    EXPECT_TRUE(view.closed);
    EXPECT_EQ(view.busy, (std::vector<bool>{true, false}));
}

}  // namespace
