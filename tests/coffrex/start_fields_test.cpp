// The start fields read from the right, the program's arguments and the header's texts.
#include "coffrex/app/logic/start_fields.h"

#include <gtest/gtest.h>

#include "coffrex/app/logic/account.h"
#include "coffrex/app/logic/command_line.h"
#include "coffrex/app/logic/main_controller.h"

using namespace coffrex;

// Eleven comma-separated fields in order: host, port, user number, name, password, silver, tier,
// expiry, sex, face and first page. Numeric ones are read through accessors such as portNumber(),
// while f.port stays text.
TEST(StartFields, ElevenFieldsInOrder) {
    const StartFields f = ParseStartFields(
        QStringLiteral("127.0.0.1,5100,100234,张三,secret,5000,2,2027-01-31,1,17,3"));
    EXPECT_EQ(f.host, u"127.0.0.1");
    EXPECT_EQ(f.portNumber(), 5100);
    EXPECT_EQ(f.userNumber(), 100234);
    EXPECT_EQ(f.userName, u"张三");
    EXPECT_EQ(f.password, u"secret");
    EXPECT_EQ(f.silver(), 5000);
    EXPECT_EQ(f.tier(), 2);
    EXPECT_EQ(f.expiry, u"2027-01-31");
    EXPECT_EQ(f.sex(), 1);
    EXPECT_EQ(f.face(), 17);
    EXPECT_EQ(f.firstPage(), 3);
}

TEST(StartFields, ReadFromTheRight) {
    struct Case {
        const char16_t* line;
        const char16_t* host;
        const char16_t* port;
        const char16_t* name;
        const char16_t* password;
        int silver;
        int page;
    };
    const Case cases[] = {
        // A comma in the name shifts only the fields to its left: the host takes the rest.
        {u"10.0.0.1,5100,100234,a,b,pw,700,0,x,1,3,1", u"10.0.0.1,5100", u"100234", u"b", u"pw",
         700, 1},
        // A comma in the password likewise.
        {u"10.0.0.1,5100,100234,ann,p,w,700,0,x,1,3,2", u"10.0.0.1,5100", u"100234", u"p", u"w",
         700, 2},
        // Fewer than ten commas: the leftmost fields stay empty.
        {u"ann,pw,700,0,x,1,3,2", u"", u"", u"ann", u"pw", 700, 2},
        {u"3", u"", u"", u"", u"", 0, 3},
        {u"", u"", u"", u"", u"", 0, 0},
    };
    for (const Case& c : cases) {
        const QString line = QString::fromUtf16(c.line);
        const StartFields f = ParseStartFields(line);
        EXPECT_EQ(f.host, QString::fromUtf16(c.host)) << line.toStdString();
        EXPECT_EQ(f.port, QString::fromUtf16(c.port)) << line.toStdString();
        EXPECT_EQ(f.userName, QString::fromUtf16(c.name)) << line.toStdString();
        EXPECT_EQ(f.password, QString::fromUtf16(c.password)) << line.toStdString();
        EXPECT_EQ(f.silver(), c.silver) << line.toStdString();
        EXPECT_EQ(f.firstPage(), c.page) << line.toStdString();
    }
}

// DecimalPrefix skips leading spaces, takes an optional sign and the digits up to the first other
// character, and gives 0 when there are none. Overflow is capped at 2147483647, as 99999999999
// shows.
TEST(StartFields, DecimalRule) {
    const std::pair<const char*, qint64> cases[] = {
        {"", 0},
        {"12ab", 12},
        {"ab", 0},
        {" 42", 42},
        {"-7", -7},
        {"+5", 5},
        {"99999999999", 2147483647},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(DecimalPrefix(QString::fromLatin1(text)), value) << text;
}

TEST(Invocation, FieldsFromStdinOrTheOneArgument) {
    Invocation a = ParseInvocation({QStringLiteral("--fields-on-stdin")});
    EXPECT_TRUE(a.valid);
    EXPECT_TRUE(a.fieldsOnStdin);
    Invocation b = ParseInvocation(
        {QStringLiteral("--web-base"), QStringLiteral("http://h:1/"), QStringLiteral("1,2,3")});
    EXPECT_TRUE(b.valid);
    EXPECT_FALSE(b.fieldsOnStdin);
    EXPECT_EQ(b.fields, u"1,2,3");
    EXPECT_EQ(b.webBase, u"http://h:1");
    EXPECT_FALSE(ParseInvocation({}).valid);
    EXPECT_FALSE(ParseInvocation({QStringLiteral("a"), QStringLiteral("b")}).valid);
}

// Tier 0 shows (无) in place of the expiry even though the field holds a date; a paid tier shows
// the date.
TEST(Header, TierNameExpiryAndFirstPage) {
    Account none(ParseStartFields(QStringLiteral("h,1,100001,ann,pw,10,0,2027-01-01,1,1,0")));
    EXPECT_EQ(TierName(none.tier()), u"普通玩家");
    EXPECT_EQ(HeaderExpiry(none), u"(无)");
    Account red(ParseStartFields(QStringLiteral("h,1,100001,ann,pw,10,3,2027-01-01,1,1,0")));
    EXPECT_EQ(TierName(red.tier()), u"红钻会员");
    EXPECT_EQ(HeaderExpiry(red), u"2027-01-01");
    EXPECT_EQ(TierName(4), u"紫钻会员");
    // A bought membership shows its expiry at once.
    none.setMembership(1, QStringLiteral("2027-02-01"));
    // After setMembership the same Account shows the new date, with no new parse needed.
    EXPECT_EQ(HeaderExpiry(none), u"2027-02-01");

    // Page numbers 1 and 3 choose bank and member; out-of-range numbers such as 7 or -1 fall back
    // to the profile page.
    EXPECT_EQ(FirstPage(3), Page::kMember);
    EXPECT_EQ(FirstPage(1), Page::kBank);
    EXPECT_EQ(FirstPage(7), Page::kProfile);
    EXPECT_EQ(FirstPage(-1), Page::kProfile);
    // The instance name is the upper-cased prefix followed by the user number: coffrex and 100234
    // give COFFREX100234.
    EXPECT_EQ(InstanceName(QStringLiteral("coffrex"), QStringLiteral("100234")), u"COFFREX100234");
}
