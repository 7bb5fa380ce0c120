// The checks run before a request, the membership tables and the web-address encoding.
#include <gtest/gtest.h>

#include "coffrex/app/logic/centre_pages.h"
#include "coffrex/app/logic/url_encode.h"
#include "coffrex/bank/logic/bank_rules.h"
#include "coffrex/bank/logic/password_rules.h"
#include "coffrex/member/logic/membership_rules.h"
#include "platform/gbk_text.h"

using namespace coffrex;
using namespace coffrex::bank;

namespace {
// Joins `times` copies of a UTF-8 unit so rows can sit exactly on a byte limit: Repeat("a", 20) is
// 20 bytes, while Repeat("张", 10) is 10 characters but 20 GBK bytes.
QString Repeat(const char* unit, int times) { return QString::fromUtf8(unit).repeated(times); }
// Empty text standing for acceptance. value_or(kOk) turns an empty result into it, so one
// EXPECT_EQ checks refusals and acceptances alike.
const QString kOk;  // no refusal
}  // namespace

// Each row breaks at most one field and keeps the others valid, so the expected text names that
// field's rule. The amount must be at most 10 digits and not empty or 0. The receiver number must
// be exactly 6 digits. The name must be 2 to 20 GBK bytes, with blank-only counting as empty. The
// password must not be blank.
TEST(TransferCheck, Table) {
    const QString lengthText = QStringLiteral("要划帐的银子数长度不对!");
    const QString amountText = QStringLiteral("对不起，转出的银子数不能为空，请重新输入!");
    const QString numberText = QStringLiteral("对不起，银子转入的用户ID不能为空，请重新输入!");
    const QString nameEmpty = QStringLiteral("对不起，您想要划帐的用户名不能为空，请重新输入!");
    const QString nameLength = QStringLiteral("您想要划帐的用户名长度不对!");
    const QString passwordText = QStringLiteral("对不起，您的密码不能为空，请重新输入!");
    struct Case {
        QString amount;
        ReceiverKind kind;
        QString number, name, password;
        QString expected;
    };
    // Short aliases keep each row on one line; N rows fill the number and leave the name empty,
    // and U rows do the reverse.
    const auto N = ReceiverKind::kUserNumber;
    const auto U = ReceiverKind::kUserName;
    // Boundary pairs: 10 digits pass and 11 fail, 123456 passes while 12345 and 1234567 fail, and
    // 20 bytes pass while 21 fail. " 5 " passes, so spaces around the amount are accepted.
    const Case cases[] = {
        {"100", U, "", "ann", "secret", kOk},
        {"12345678901", U, "", "ann", "secret", lengthText},  // 11 digits
        {"1234567890", U, "", "ann", "secret", kOk},          // 10 digits
        {"", U, "", "ann", "secret", amountText},
        {"0", U, "", "ann", "secret", amountText},  // 0 and empty read alike
        {" 5 ", U, "", "ann", "secret", kOk},
        {"5", N, "12345", "", "secret", numberText},
        {"5", N, "1234567", "", "secret", numberText},
        {"5", N, "123456", "", "secret", kOk},
        {"5", N, "", "", "secret", numberText},
        {"5", U, "", "  ", "secret", nameEmpty},
        {"5", U, "", "a", "secret", nameLength},              // 1 byte
        {"5", U, "", "ab", "secret", kOk},                    // 2 bytes
        {"5", U, "", Repeat("a", 20), "secret", kOk},         // 20 bytes
        {"5", U, "", Repeat("a", 21), "secret", nameLength},  // 21 bytes
        {"5", U, "", Repeat("张", 10), "secret", kOk},        // 20 GBK bytes
        {"5", U, "", Repeat("张", 10) + "a", "secret", nameLength},
        {"5", U, "", "ann", " ", passwordText},
    };
    for (const Case& c : cases) {
        // The request is brace-built in the order amount, kind, number, name, password; a refusal
        // comes back as the text the user would see.
        const CheckResult got = CheckTransfer({c.amount, c.kind, c.number, c.name, c.password});
        // QString() plays kOk's part here; the streamed fields identify the failing row.
        EXPECT_EQ(got.value_or(QString()), c.expected)
            << c.amount.toStdString() << " / " << c.number.toStdString() << " / "
            << c.name.toStdString();
    }
}

// The safe box refuses an empty or 0 amount and a blank password. An accepted request yields an
// empty result, which tests false.
TEST(SafeBoxAndRechargeChecks, Table) {
    const QString amountText = QStringLiteral("对不起，存取的银子数不能为空，请重新输入!");
    EXPECT_EQ(CheckSafeBox("", "pw").value_or(kOk), amountText);
    EXPECT_EQ(CheckSafeBox("0", "pw").value_or(kOk), amountText);
    EXPECT_EQ(CheckSafeBox("10", " ").value_or(kOk),
              QStringLiteral("对不起，您的密码不能为空，请重新输入!"));
    EXPECT_FALSE(CheckSafeBox("10", "pw"));

    const QString user = QStringLiteral("要充值的用户不对，请检查用户ID！");
    const QString card = QStringLiteral("充值卡卡号的位数不对，请检查卡号！");
    const QString pass = QStringLiteral("充值卡的密码不对，请检查密码！");
    struct Case {
        QString user, card, password, expected;
    };
    // Recharge wants a 6-digit user, a 12-digit card and a 6-digit card password. Spaces around
    // the card number are accepted, as the padded row shows.
    const Case cases[] = {
        {"100234", "123456789012", "123456", kOk},
        {"10023", "123456789012", "123456", user},
        {"1002345", "123456789012", "123456", user},
        {"100234", "12345678901", "123456", card},    // 11 digits
        {"100234", "1234567890123", "123456", card},  // 13 digits
        {"100234", " 123456789012 ", "123456", kOk},
        {"100234", "123456789012", "12345", pass},
        {"100234", "123456789012", "1234567", pass},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CheckRecharge(c.user, c.card, c.password).value_or(kOk), c.expected)
            << c.user.toStdString() << " " << c.card.toStdString() << " "
            << c.password.toStdString();
    }
}

// Password lengths count GBK bytes: three 密 are 6 bytes and pass, just as six x do.
TEST(PasswordDialogs, Table) {
    const QString lengthText = QStringLiteral("密码必须大于6位或密码不能为空,请输入密码!");
    const QString differ = QStringLiteral("两次输入的密码不相同，请重新输入!");
    const QString oldEmpty = QStringLiteral("旧密码不能为空,请输入密码!");
    const QString newShort = QStringLiteral("新密码必须6位以上或不能为空,请输入密码!");
    const QString newDiffer = QStringLiteral("两次输入的新密码不同，请重新输入!");
    struct SetCase {
        QString a, b, expected;
    };
    // Setting a password needs 6 to 20 bytes and two equal entries. 5 bytes, 21 bytes and the
    // empty pair are all refused with one shared text.
    const SetCase sets[] = {
        {Repeat("x", 5), Repeat("x", 5), lengthText},
        {Repeat("x", 6), Repeat("x", 6), kOk},
        {Repeat("x", 20), Repeat("x", 20), kOk},
        {Repeat("x", 21), Repeat("x", 21), lengthText},
        {"", "", lengthText},
        {Repeat("x", 6), Repeat("y", 6), differ},
        {Repeat("密", 3), Repeat("密", 3), kOk},  // 6 GBK bytes
    };
    for (const SetCase& c : sets) {
        const PasswordCheck got = CheckSetPassword(c.a, c.b);
        EXPECT_EQ(got ? got->text : kOk, c.expected) << c.a.toStdString();
        if (got) {
            // Every refusal when setting a password clears all boxes.
            EXPECT_EQ(got->clear, ClearBoxes::kAll);
        }
        // CheckEnterPassword sees only one entry, so it shares the length rule but cannot refuse a
        // mismatch; rows expecting differ expect it to accept.
        EXPECT_EQ(CheckEnterPassword(c.a) ? CheckEnterPassword(c.a)->text : kOk,
                  c.expected == differ ? kOk : c.expected);
    }
    struct ChangeCase {
        QString old, fresh, confirm, expected;
        ClearBoxes clear;
    };
    // An empty old entry clears every box. Faults in the new pair clear only the new and confirm
    // boxes. Unlike setting, no row here refuses a long new password.
    const ChangeCase changes[] = {
        {"", "abcdef", "abcdef", oldEmpty, ClearBoxes::kAll},
        {"old", "abcde", "abcde", newShort, ClearBoxes::kNewAndConfirm},
        {"old", "", "", newShort, ClearBoxes::kNewAndConfirm},
        {"old", "abcdef", "abcdeg", newDiffer, ClearBoxes::kNewAndConfirm},
        {"old", "abcdef", "abcdef", kOk, ClearBoxes::kAll},
        // No upper limit when changing: 21 bytes and 13 bytes pass.
        {"old", Repeat("x", 21), Repeat("x", 21), kOk, ClearBoxes::kAll},
        {"old", Repeat("x", 13), Repeat("x", 13), kOk, ClearBoxes::kAll},
    };
    for (const ChangeCase& c : changes) {
        const PasswordCheck got = CheckChangePassword(c.old, c.fresh, c.confirm);
        EXPECT_EQ(got ? got->text : kOk, c.expected) << c.fresh.toStdString();
        if (got) {
            EXPECT_EQ(got->clear, c.clear) << c.fresh.toStdString();
        }
    }
}

// Choices 0 to 2 are enabled when choice + 1 is at least the tier. Tier 3 leaves only red (2 + 1 =
// 3), tier 4 leaves none, and tiers 0 and 1 leave all three.
TEST(Membership, EnablingTable) {
    // Rows: current tier; columns: blue, yellow, red.
    const bool expected[5][3] = {
        {true, true, true},   {true, true, true},    {false, true, true},
        {false, false, true}, {false, false, false},
    };
    for (int tier = 0; tier <= 4; ++tier) {
        for (int choice = 0; choice < 3; ++choice) {
            EXPECT_EQ(member::ChoiceEnabled(tier, choice), expected[tier][choice])
                << "tier " << tier << " choice " << choice;
        }
        EXPECT_FALSE(member::ChoiceEnabled(tier, 3)) << "the fourth tier is never offered";
    }
}

// Tier 0 joins whatever is chosen. For tiers 1 to 3, choice + 1 equal to the tier renews, above it
// upgrades, and below it does nothing. Tier 4 does nothing for any choice, the fourth included.
TEST(Membership, ActionTable) {
    using member::Action;
    const Action J = Action::kJoin, R = Action::kRenew, U = Action::kUpgrade, K = Action::kNone;
    // Rows: current tier 0..4; columns: blue, yellow, red, fourth tier.
    const Action expected[5][4] = {
        {J, J, J, J}, {R, U, U, U}, {K, R, U, U}, {K, K, R, U}, {K, K, K, K},
    };
    for (int tier = 0; tier <= 4; ++tier) {
        for (int choice = 0; choice < 4; ++choice) {
            EXPECT_EQ(member::ActionFor(tier, choice), expected[tier][choice])
                << "tier " << tier << " choice " << choice;
        }
    }
    // The preselected choice is the tier minus one, floored at 0: tier 3 starts on 2, and tiers 0
    // and 1 both start on 0.
    const int initial[5] = {0, 0, 1, 2, 3};
    for (int tier = 0; tier <= 4; ++tier) EXPECT_EQ(member::InitialChoice(tier), initial[tier]);
    // kNone has a caption of its own, distinct from kJoin's.
    EXPECT_EQ(member::ActionCaption(J), u"会员加入");
    EXPECT_EQ(member::ActionCaption(R), u"会员延期");
    EXPECT_EQ(member::ActionCaption(U), u"会员升级");
    EXPECT_EQ(member::ActionCaption(K), u"加入会员");
}

// Letters, digits, -._ and '()* pass unchanged, and a space becomes %20 rather than +. Every other
// byte becomes % and two uppercase hex digits, including control bytes and those above z (122).
TEST(UrlEncode, Table) {
    const std::pair<std::string, const char*> cases[] = {
        {"a b", "a%20b"},
        {"AZaz09-._", "AZaz09-._"},
        {"\"<>%\\^[]`+$,@:;/!#?=&",
         "%22%3C%3E%25%5C%5E%5B%5D%60%2B%24%2C%40%3A%3B%2F%21%23%3F%3D%26"},
        {"{|}~", "%7B%7C%7D%7E"},  // above 122
        {"\x01\x1f", "%01%1F"},
        {"'()*", "'()*"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(UrlEncode(in), QString::fromLatin1(out)) << in;
    // Each byte of a Chinese name becomes three characters.
    const std::string name = ToGbk(QStringLiteral("张三"));
    // Guards the trace below: two characters must give four GBK bytes, each of which becomes three
    // characters, twelve in all.
    ASSERT_EQ(name.size(), 4u);
    EXPECT_EQ(UrlEncode(name), u"%D5%C5%C8%FD");
}

// The address is the base plus /client/clientapi.aspx, with b1=1, b2 the GBK-encoded name and b3
// the encoded password. The & and # in the password become %26 and %23, so they cannot end the
// parameter or start a fragment.
TEST(UrlEncode, TransferDetailsAddress) {
    EXPECT_EQ(TransferDetailsUrl(QStringLiteral("http://127.0.0.1:8080"), QStringLiteral("张 三"),
                                 QStringLiteral("p&w#1")),
              u"http://127.0.0.1:8080/client/clientapi.aspx?b1=1&b2=%D5%C5%20%C8%FD&b3=p%26w%231");
}
