// The account dialogs' rules: validation order and texts, what is sent, what the replies do,
// and the silver rule of 101, with a fake session and fake views.
#include <gtest/gtest.h>

#include <deque>

#include "hall/account/logic/account_texts.h"
#include "hall/account/logic/hall_account_session.h"
#include "hall/account/logic/personal_info_controller.h"
#include "hall/account/logic/points_exchange_controller.h"
#include "hall/account/logic/recharge_controller.h"
#include "net/messages/room.h"

namespace hall::account {
namespace {
namespace acc = net::account;

// Turns a UTF-8 literal, as the texts constants are written, into a QString for comparison.
QString T(const char* utf8) { return QString::fromUtf8(utf8); }

// A message as it arrives: packed.
template <class M>
net::Packet Wire(M message) {
    // The header is packed before handing the message over, as handlePacket expects it to arrive.
    message.packHeader();
    return message;
}

// Records every sent request and every profile and silver callback, so tests can inspect what a
// controller did.
struct FakeSession : AccountSession {
    bool linked = true;
    acc::AccountContext where{100001, "lanzuan", 7, 3, 2, 1};
    std::vector<std::unique_ptr<net::Packet>> sent;
    int32_t silver = 500;
    int silverUpdates = 0;
    struct Profile {
        int32_t face;
        int gender;
        QString password;
    };
    std::optional<Profile> profile;

    bool loggedIn() const override { return linked; }
    acc::AccountContext context() const override { return where; }
    std::string passwordGbk() const override { return "Blue2026ok"; }
    // A packed copy of each request is kept, because the caller's packet object does not outlive
    // the call.
    void send(net::Packet& request, const std::shared_ptr<net::PacketReceiver>&) override {
        request.packHeader();
        auto copy = std::make_unique<net::Packet>();
        copy->copyReceived(request);
        sent.push_back(std::move(copy));
    }
    // A game name exists only while where.room is non-zero; the points tests rely on this to open
    // with or without one.
    QString currentGameName() const override { return where.room ? T("骰子") : QString(); }
    int32_t ownSilver() const override { return silver; }
    void takeSilverUpdate(const net::Packet&) override { ++silverUpdates; }
    void profileChanged(int32_t face, int gender, const QString& pw) override {
        profile = Profile{face, gender, pw};
    }
    // Unpacks the most recent request as M, or gives nullopt when nothing was sent or the type
    // does not match.
    template <class M>
    std::optional<M> last() {
        if (sent.empty()) return std::nullopt;
        return net::UnpackAs<M>(*sent.back());
    }
};

struct FakeDialog {
    std::vector<QString> messages;
    std::deque<bool> answers;  // next answers of ask(); yes when empty
    std::vector<QString> questions;
    bool closed = false;
    void message(const QString& t) { messages.push_back(t); }
    // Each question is recorded before it is answered, so tests can check the exact text asked.
    bool answer(const QString& q) {
        questions.push_back(q);
        if (answers.empty()) return true;
        const bool a = answers.front();
        answers.pop_front();
        return a;
    }
};

struct FakeRecharge : RechargeView, FakeDialog {
    QString number, password;
    bool cleared = false, focused = false;
    void showMessage(const QString& t) override { message(t); }
    bool ask(const QString& q) override { return answer(q); }
    void closeDialog() override { closed = true; }
    QString cardNumber() const override { return number; }
    QString cardPassword() const override { return password; }
    void clearBoxes() override {
        cleared = true;
        number.clear();
        password.clear();
    }
    void focusCardNumber() override { focused = true; }
};

// The number is checked first (empty after trimming, then exactly 12 digits), then the password
// (empty, then exactly 6); only a valid pair reaches the confirmation question.
TEST(RechargeRules, ValidatesInOrderThenAsksThenSends) {
    const struct {
        const char* number;
        const char* password;
        const char* refusal;  // nullptr: sent
    } cases[] = {
        {"", "123456", texts::kCardNumberEmpty},
        {"  ", "", texts::kCardNumberEmpty},
        {"20261200000", "", texts::kCardNumberLength},  // 11, before the password is looked at
        {"2026120000011", "123456", texts::kCardNumberLength},
        {"202612000001", "", texts::kCardPasswordEmpty},
        {"202612000001", "12345", texts::kCardPasswordLength},
        {"202612000001", "1234567", texts::kCardPasswordLength},
        {" 202612000001 ", " 318652 ", nullptr},
    };
    // A fresh session and view per case, so sent requests and messages never carry over between
    // cases.
    for (const auto& c : cases) {
        FakeSession session;
        FakeRecharge view;
        view.number = c.number;
        view.password = c.password;
        RechargeController controller(session, view);
        controller.ok();
        if (c.refusal) {
            ASSERT_EQ(view.messages.size(), 1u) << c.number;
            EXPECT_EQ(view.messages[0], T(c.refusal)) << c.number;
            EXPECT_TRUE(session.sent.empty());
            continue;
        }
        // The request is sent only after the one confirmation question.
        EXPECT_EQ(view.questions, std::vector<QString>{T(texts::kAskRecharge)});
        const auto request = session.last<net::RechargeCardRequest>();
        ASSERT_TRUE(request);
        const acc::CardRecharge sent = acc::FromLayout107(*request);
        EXPECT_EQ(sent.cardNumber, "202612000001");
        EXPECT_EQ(sent.cardPassword, "318652");
        // The sent fields are trimmed: " 202612000001 " goes out as "202612000001".
        EXPECT_EQ(sent.context, session.where);
    }
}

TEST(RechargeRules, NoSendsNothingAndTheReplyClosesOrClears) {
    FakeSession session;
    FakeRecharge view;
    view.number = "202612000001";
    view.password = "318652";
    RechargeController controller(session, view);
    // The first ok gets No, so nothing may be queued.
    view.answers = {false};
    controller.ok();
    EXPECT_TRUE(session.sent.empty());

    // A reply with code 0 clears both boxes and focuses the number box, leaving the dialog open
    // for another try.
    controller.handlePacket(Wire(acc::ToLayout(acc::CardRechargeReply{0, "卡号或密码错误"})));
    EXPECT_TRUE(view.cleared && view.focused && !view.closed);
    // Code 1 shows the reply's own text and closes the dialog.
    controller.handlePacket(Wire(acc::ToLayout(acc::CardRechargeReply{1, "ok"})));
    EXPECT_TRUE(view.closed);
    EXPECT_EQ(view.messages.back(), QStringLiteral("ok"));

    // Logged out, ok sends nothing even with valid input.
    session.linked = false;
    view.number = "202612000001";
    view.password = "318652";
    controller.ok();
    EXPECT_TRUE(session.sent.empty());  // not logged in to a game server: nothing queued
}

struct FakeInfo : PersonalInfoView, FakeDialog {
    QString boxes[3];
    bool enabled = true;
    std::optional<Box> focused;
    int gender = 0, portrait = 11;
    void showMessage(const QString& t) override { message(t); }
    bool ask(const QString& q) override { return answer(q); }
    void closeDialog() override { closed = true; }
    void setPasswordBoxesEnabled(bool e) override { enabled = e; }
    void clearPasswordBoxes() override {
        for (QString& b : boxes) b.clear();
    }
    void focus(Box b) override { focused = b; }
    // Box values index the three boxes, so the test fills them by position.
    QString password(Box b) const override { return boxes[int(b)]; }
    int genderIndex() const override { return gender; }
    int portraitIndex() const override { return portrait; }
};

// Checks the password rules in order: old password empty after trimming, new one shorter than 6,
// confirmation differing. The last two put focus on the new box, the first on the old one.
TEST(PersonalInfoRules, PasswordChecksInOrderWithTheirFocus) {
    using Box = PersonalInfoView::Box;
    const struct {
        const char *oldPw, *newPw, *confirm;
        const char* refusal;
        std::optional<Box> focus;
    } cases[] = {
        {"  ", "abcdef", "abcdef", texts::kOldPasswordEmpty, Box::kOld},
        {"old", "", "", texts::kNewPasswordShort, Box::kNew},
        {"old", "abcde", "abcde", texts::kNewPasswordShort, Box::kNew},
        {"old", "abcdef", "abcdeg", texts::kPasswordsDiffer, Box::kNew},
        {"old", "abcdef", "abcdef", nullptr, std::nullopt},  // exactly 6 is enough
    };
    for (const auto& c : cases) {
        FakeSession session;
        FakeInfo view;
        PersonalInfoController controller(session, view);
        controller.open();
        controller.toggleChangePassword();
        EXPECT_TRUE(view.enabled);
        view.boxes[0] = c.oldPw;
        view.boxes[1] = c.newPw;
        view.boxes[2] = c.confirm;
        controller.ok();
        if (c.refusal) {
            EXPECT_EQ(view.messages, std::vector<QString>{T(c.refusal)}) << c.newPw;
            EXPECT_EQ(view.focused, c.focus) << c.newPw;
            // A refusal empties the old and new boxes.
            EXPECT_TRUE(view.boxes[0].isEmpty() && view.boxes[1].isEmpty());
            EXPECT_TRUE(session.sent.empty());
            continue;
        }
        const auto request = session.last<net::ChangeInfoRequest>();
        ASSERT_TRUE(request);
        const acc::ProfileChange sent = acc::ProfileChangeFrom(*request);
        EXPECT_TRUE(sent.changePassword);
        EXPECT_EQ(sent.oldPassword, "old");
        EXPECT_EQ(sent.newPassword, "abcdef");
        // Portrait index 11 goes out as face 12, and gender index 0 as gender 1.
        EXPECT_EQ(sent.face, 12);
        EXPECT_EQ(sent.gender, 1);
    }
}

// With the password box unticked, b2 is 0 and t5 and t10 are empty even after text was typed. The
// gender index 1 set here is expected to go out as b1 0.
TEST(PersonalInfoRules, UntickedSendsNoPasswordsAndRepliesAreTakenByCode) {
    FakeSession session;
    FakeInfo view;
    PersonalInfoController controller(session, view);
    controller.open();
    controller.toggleChangePassword();
    view.boxes[0] = "typed";
    // The second toggle unticks the box, which disables and empties the password boxes.
    controller.toggleChangePassword();  // unticking empties the boxes
    EXPECT_FALSE(view.enabled);
    view.gender = 1;
    controller.ok();
    const auto request = session.last<net::ChangeInfoRequest>();
    ASSERT_TRUE(request);
    EXPECT_EQ(request->b2, 0);
    EXPECT_TRUE(request->t5.empty() && request->t10.empty());
    EXPECT_EQ(request->b1, 0);

    // Codes 2 and 999 are ignored; 0 and 1000 both report a wrong old password; only 1 stores the
    // profile and closes.
    for (int32_t code : {2, 999}) controller.handlePacket(Wire(acc::InfoResult(code)));
    EXPECT_TRUE(view.messages.empty());  // 2..999 change nothing
    for (int32_t code : {0, 1000}) controller.handlePacket(Wire(acc::InfoResult(code)));
    EXPECT_EQ(view.messages,
              (std::vector<QString>{T(texts::kOldPasswordWrong), T(texts::kOldPasswordWrong)}));
    EXPECT_FALSE(session.profile);
    controller.handlePacket(Wire(acc::InfoResult(1)));
    ASSERT_TRUE(session.profile);
    EXPECT_EQ(session.profile->face, 12);
    // The profile keeps face 12 and the sent gender 0 from gender index 1.
    EXPECT_EQ(session.profile->gender, 0);
    EXPECT_TRUE(view.closed);
}

struct FakePoints : PointsExchangeView, FakeDialog {
    QString game, points, obtainable, silver;
    bool exchangeEnabled = false, transferEnabled = false;
    QString amount, receiver, password;
    void showMessage(const QString& t) override { message(t); }
    bool ask(const QString& q) override { return answer(q); }
    void closeDialog() override { closed = true; }
    void setGameName(const QString& n) override { game = n; }
    void setPoints(const QString& p, const QString& o) override {
        points = p;
        obtainable = o;
    }
    void setOwnSilver(const QString& s) override { silver = s; }
    void setExchangeEnabled(bool e) override { exchangeEnabled = e; }
    void setTransferEnabled(bool e) override { transferEnabled = e; }
    QString transferAmount() const override { return amount; }
    QString transferReceiver() const override { return receiver; }
    QString transferPassword() const override { return password; }
    void clearTransferPassword() override { password.clear(); }
};

// With a room in the context, open shows the game name and the session's silver, enables exchange,
// and queries points with game 7 and the session password.
TEST(PointsExchangeRules, OpensOnTheCurrentGameAndShowsSilverFromTenThousandPoints) {
    FakeSession session;
    FakePoints view;
    PointsExchangeController controller(session, view);
    controller.open();
    EXPECT_EQ(view.game, T("骰子"));
    EXPECT_TRUE(view.exchangeEnabled);
    EXPECT_FALSE(view.transferEnabled);
    EXPECT_EQ(view.silver, "500");
    const auto query = session.last<net::Msg115>();
    ASSERT_TRUE(query);
    EXPECT_EQ(acc::GameOf(*query), 7);
    EXPECT_EQ(acc::PasswordOf(*query), "Blue2026ok");

    const struct {
        int32_t points;
        const char* shown;
    } cases[] = {{9999, "0"}, {10000, "9000"}, {12000, "9000"}};
    for (const auto& c : cases) {
        controller.handlePacket(Wire(acc::ToLayout(acc::GamePoints{100001, c.points, 9000})));
        EXPECT_EQ(view.points, QString::number(c.points));
        EXPECT_EQ(view.obtainable, c.shown) << c.points;
    }

    view.answers = {false};
    controller.ok();
    // Only the points query was sent, because the exchange question got No.
    EXPECT_EQ(session.sent.size(), 1u);  // No: nothing
    controller.ok();
    // With the answers used up, ask says yes and the exchange request goes out.
    ASSERT_TRUE(session.last<net::Msg117>());

    controller.handlePacket(Wire(acc::ExchangeResult(true)));
    EXPECT_EQ(view.messages.back(), T(texts::kExchangeDone));
    EXPECT_TRUE(view.closed);
}

// With server and room zero there is no exchange and no points query; switching to transfer sends
// a query of its own.
TEST(PointsExchangeRules, OutsideARoomTheExchangeIsOffAndTransfersAskFirst) {
    FakeSession session;
    session.where.server = session.where.room = 0;
    FakePoints view;
    PointsExchangeController controller(session, view);
    controller.open();
    EXPECT_FALSE(view.exchangeEnabled);
    EXPECT_TRUE(session.sent.empty());

    controller.switchMode(PointsExchangeController::Mode::kTransfer);
    EXPECT_TRUE(view.transferEnabled);
    ASSERT_TRUE(session.last<net::Msg111>());
    // Refusals are checked in order: an empty or zero amount, then the receiver ("p" refused,
    // "player0" accepted), then an empty password; each refusal leaves the sent count unchanged.
    const struct {
        const char *amount, *receiver, *password;
        const char* refusal;
    } cases[] = {
        {"", "player0", "pw", texts::kBadAmount}, {"0", "player0", "pw", texts::kBadAmount},
        {"100", "p", "pw", texts::kBadReceiver},  {"100", "player0", "", texts::kEmptyPassword},
        {"100", "player0", "pw", nullptr},
    };
    for (const auto& c : cases) {
        view.amount = c.amount;
        view.receiver = c.receiver;
        view.password = c.password;
        const size_t before = session.sent.size();
        controller.ok();
        if (c.refusal) {
            EXPECT_EQ(view.messages.back(), T(c.refusal)) << c.amount << c.receiver;
            EXPECT_EQ(session.sent.size(), before);
            continue;
        }
        const auto request = session.last<net::Msg113>();
        ASSERT_TRUE(request);
        const acc::Transfer t = acc::FromLayout113(*request);
        EXPECT_EQ(t.amount, 100);
        EXPECT_EQ(t.receiver, "player0");
        EXPECT_EQ(t.password, "pw");
        // The confirmation question quotes the amount being transferred.
        EXPECT_TRUE(view.questions.back().contains("100"));
    }
    controller.handlePacket(Wire(acc::ToLayout(acc::TransferReply{true, "done"})));
    EXPECT_TRUE(view.closed);

    // Figures for the own user number reach takeSilverUpdate exactly once.
    controller.handlePacket(Wire(net::room::ToLayout(net::room::UserFigures{100001})));
    EXPECT_EQ(session.silverUpdates, 1);
}

// Silver is taken only for the own user number and only for kinds 0, 1 and 5; kinds 2 and 3 are
// refused, and so is any other user.
TEST(AccountSilverRule, OwnSilverOutsideMatchRoomsOnly) {
    const struct {
        int32_t user;
        int kind;
        bool taken;
    } cases[] = {{100001, 0, true},  {100001, 1, true}, {100001, 2, false},
                 {100001, 3, false}, {100001, 5, true}, {100002, 0, false}};
    for (const auto& c : cases) {
        net::room::UserFigures figures;
        figures.userNumber = c.user;
        figures.silver = 777;
        auto layout = net::room::ToLayout(figures);
        layout.packHeader();
        const auto silver = OwnSilverFrom(layout, 100001, c.kind);
        EXPECT_EQ(silver.has_value(), c.taken) << c.user << " kind " << c.kind;
        if (silver) EXPECT_EQ(*silver, 777);
    }
}

}  // namespace
}  // namespace hall::account
