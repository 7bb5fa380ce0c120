// The named message definitions against the layouts' fields, and the shared registration rules.
#include <gtest/gtest.h>

#include <tuple>

#include "net/messages/lobby.h"
#include "net/messages/login.h"
#include "net/messages/registration.h"
#include "net/messages/room_entry.h"
#include "net/rules/registration_rules.h"

namespace net {
namespace {

TEST(LoginReplyDefinition, AcceptedReplyTravelsAndReadsBack) {
    login::Reply reply;
    reply.userNumber = 100003;
    reply.result = login::kAcceptedWithNotice;
    reply.notice = "n";
    reply.service = {"10.1.2.3", "6123"};
    // The account is built in place with emplace; ReadReply reports it back through read->account,
    // which the ASSERT requires to be present.
    login::AccountValues& a = reply.account.emplace();
    a.accountName = "acc";
    a.gender = 1;
    a.face = 7;
    a.clanName = "c";
    a.clanPosition = "p";
    a.memberTier = 3;
    a.silver = 200000;
    a.gamesPlayed = 120;
    a.contact = {100001, "x@y.cn", "0216"};
    a.membershipExpiry = "2028-06-30";
    a.nickname = "nick";

    LoginReply layout = login::ToLayout(reply);
    EXPECT_EQ(layout.t2, "c#p");
    EXPECT_EQ(layout.t3, "3");
    EXPECT_EQ(layout.t7, "10.1.2.3#6123");
    EXPECT_EQ(layout.t8, "100001#x@y.cn#0216");
    layout.packHeader();
    const auto read = login::ReadReply(layout);
    ASSERT_TRUE(read && read->account);
    EXPECT_EQ(read->result, login::kAcceptedWithNotice);
    EXPECT_EQ(read->userNumber, 100003);
    EXPECT_EQ(read->service.port, "6123");
    EXPECT_EQ(read->account->contact.referrer, 100001);
    EXPECT_EQ(read->account->contact.email, "x@y.cn");
    EXPECT_EQ(read->account->contact.telephone, "0216");
    EXPECT_EQ(read->account->silver, 200000);
    EXPECT_EQ(read->account->clanPosition, "p");
}

// With the refusal code kBadCredentials, ToLayout leaves t1 to t4, t6 and t8 to t10 empty even
// though notice and service are set; t5 and t7 are not among the texts checked here.
TEST(LoginReplyDefinition, RefusalLeavesTheAccountTextsEmpty) {
    login::Reply reply;
    reply.result = login::kBadCredentials;
    reply.notice = "no#http://x";
    reply.service = {"h", "1"};
    const LoginReply layout = login::ToLayout(reply);
    for (const std::string* t : {&layout.t1, &layout.t2, &layout.t3, &layout.t4, &layout.t6,
                                 &layout.t8, &layout.t9, &layout.t10})
        EXPECT_EQ(*t, "");
    // The IsAccepted samples are codes 1 and 11, which count as accepted, and code 0 and
    // kBadCredentials, which do not.
    EXPECT_FALSE(login::IsAccepted(reply.result));
    EXPECT_TRUE(login::IsAccepted(1));
    EXPECT_TRUE(login::IsAccepted(11));
    EXPECT_FALSE(login::IsAccepted(0));
}

// SplitContactDetails splits from the right. The telephone follows the last '#', the email sits
// between the last two, and whatever precedes them is read as the referrer number. "a#b#c#d"
// yields referrer 0 because "a#b" is not a number, and "only" fills just the telephone.
TEST(LoginReplyDefinition, SharedTextsSplitAtTheLastHash) {
    struct Case {
        const char* text;
        int32_t referrer;
        const char* email;
        const char* telephone;
    };
    const Case cases[] = {{"77#two#one", 77, "two", "one"},
                          {"only", 0, "", "only"},
                          {"", 0, "", ""},
                          {"a#b#c#d", 0, "c", "d"}};  // before the last two '#': read as a number
    for (const Case& c : cases) {
        const login::ContactDetails d = login::SplitContactDetails(c.text);
        EXPECT_EQ(d.referrer, c.referrer) << c.text;
        EXPECT_EQ(d.email, c.email) << c.text;
        EXPECT_EQ(d.telephone, c.telephone) << c.text;
    }
    // SplitServiceAddress follows the same right-hand rule, so a text without '#' becomes the port
    // and the host stays empty.
    const login::ServiceAddress noHash = login::SplitServiceAddress("host2");
    EXPECT_EQ(noHash.host, "");
    EXPECT_EQ(noHash.port, "host2");
}

// An empty referrer text comes back from FromLayout as kNoReferrer rather than as a number.
TEST(RegistrationDefinition, EmptyReferrerIsReadAsNone) {
    registration::Request request;
    request.name = "ab";
    request.referrer = "";
    RegisterRequest layout = registration::ToLayout(request);
    EXPECT_EQ(registration::FromLayout(layout).referrer, registration::kNoReferrer);
    // The registration samples bound the accepted codes: 1 and 999 pass, while 0, 1000 and -1
    // fail.
    for (int32_t code : {0, 1000, -1}) EXPECT_FALSE(registration::IsAccepted(code)) << code;
    for (int32_t code : {1, 999}) EXPECT_TRUE(registration::IsAccepted(code)) << code;
}

// ToLayout puts a header entry {0, pageCount, pageNumber, 0, total} first, here {0, 3, 2, 0, 50},
// and then one entry per counts row. One row therefore gives two entries, and FromLayout reads the
// paging back from the header.
TEST(CountPageDefinition, HeaderEntryCarriesThePaging) {
    lobby::CountPageValues page;
    page.pageCount = 3;
    page.pageNumber = 2;
    page.total = 50;
    page.counts = {{1, 2, 3, 4, 5}};
    const CountPage layout = lobby::ToLayout(page);
    ASSERT_EQ(layout.entries.size(), 2u);
    EXPECT_EQ(layout.entries[0], (std::array<int16_t, 5>{0, 3, 2, 0, 50}));
    const lobby::CountPageValues back = lobby::FromLayout(layout);
    EXPECT_EQ(back.pageNumber, 2);
    EXPECT_EQ(back.counts, page.counts);
}

// The room request's body, byte by byte: seven ints in wire order, then the two texts.
TEST(RoomEntryDefinition, EnterRequestBytes) {
    // The user number 900123 travels in the header, not the body. The body holds the ints 1, 1,
    // 12, 3, 0, 0, 44 as four-byte little-endian values, then each text after a two-byte
    // little-endian length.
    room_entry::Request request{900123, 1, 12, 3, 44, "ab", "pw"};
    Msg31 layout = room_entry::ToLayout(request);
    layout.packHeader();
    // The body slice runs from kHeaderSize to length, which packHeader has just set.
    const std::vector<uint8_t> body(layout.wire + kHeaderSize, layout.wire + layout.length);
    const std::vector<uint8_t> expected = {1,  0, 0, 0, 1, 0, 0,   0,   12, 0, 0,   0,
                                           3,  0, 0, 0, 0, 0, 0,   0,   0,  0, 0,   0,
                                           44, 0, 0, 0, 2, 0, 'a', 'b', 2,  0, 'p', 'w'};
    EXPECT_EQ(body, expected);
    EXPECT_EQ(layout.userNumber, 900123);
    // The packed layout parses back with UnpackAs, and the face 44 is read from the last int.
    const auto back = UnpackAs<Msg31>(layout);
    ASSERT_TRUE(back);
    EXPECT_EQ(room_entry::FromLayout(*back).face, 44);
}

// The six ints map in order to server, room, total, roomCount and userNumber, and the sixth int,
// 1, reads as left = true.
TEST(RoomEntryDefinition, FieldsSitAtTheirInts) {
    SixIntBody count;
    count.ints = {12, 3, 150, 7, 900123, 1};
    const auto update = room_entry::FromLayout(count);
    EXPECT_EQ(std::tie(update.server, update.room, update.total, update.roomCount,
                       update.userNumber, update.left),
              std::make_tuple(12, 3, 150, 7, 900123, true));

    // SettingsFromLayout takes its three flags from ints 7 to 9 and its text from texts[0].
    GeneralBody settings;
    settings.ints[7] = 1;
    settings.ints[8] = 0;
    settings.ints[9] = 5;
    settings.texts[0] = "Q";
    EXPECT_EQ(room_entry::SettingsFromLayout(settings).flags, (std::array<int32_t, 3>{1, 0, 5}));
    EXPECT_EQ(room_entry::SettingsFromLayout(settings).text, "Q");

    // GameStart's four values fill the first four ints in the order given.
    const Msg64 start = room_entry::ToLayout(room_entry::GameStart{4, 2, 12, 503});
    EXPECT_EQ((std::vector<int32_t>(start.ints.begin(), start.ints.begin() + 4)),
              (std::vector<int32_t>{4, 2, 12, 503}));
    // A leave notice carries the user number as its value, a counts request carries 0, and the
    // first counts request uses type 138.
    EXPECT_EQ(room_entry::MakeLeaveNotice(900123).value, 900123);
    EXPECT_EQ(room_entry::AskCountsRequest(900123).value, 0);
    EXPECT_EQ(room_entry::AskCountsFirstRequest(900123).type, 138);
}

// CheckName rejects an all-blank name as empty and measures length in bytes, from 3 to 20.
// Surrounding spaces pass but an inner space or '.' is a forbidden byte, so 22 double-byte bytes
// fail on length.
TEST(RegistrationRules, NameChecksInOrder) {
    using rules::NameProblem;
    struct Case {
        std::string name;
        NameProblem problem;
    };
    const Case cases[] = {
        {"  ", NameProblem::kEmpty},
        {"ab", NameProblem::kBadLength},
        {"abc", NameProblem::kNone},
        {std::string(20, 'z'), NameProblem::kNone},
        {std::string(21, 'z'), NameProblem::kBadLength},
        {std::string(22, '\xB0'), NameProblem::kBadLength},  // 11 double-byte characters
        {"a_b-C9\"", NameProblem::kNone},
        {"new.player", NameProblem::kForbiddenByte},
        {"new player", NameProblem::kForbiddenByte},
        {" padded ", NameProblem::kNone},
        {"ab\x81\x40", NameProblem::kForbiddenByte},  // a character whose second byte is '@'
        {"a.", NameProblem::kBadLength},              // length is reported first
    };
    for (const Case& c : cases) EXPECT_EQ(rules::CheckName(c.name), c.problem) << c.name;
}

// The fields are checked in the order email, ID card, telephone, referrer, and the first failure
// is reported, so an all-bad row gives kEmail. The email needs '@', the ID card 15 or 18
// characters, the telephone 8 to 13, and the referrer is either empty or 6 characters.
TEST(RegistrationRules, ContactFieldsInOrder) {
    using rules::ContactProblem;
    struct Case {
        const char *email, *idCard, *telephone, *referrer;
        ContactProblem problem;
    };
    const std::string id15(15, '1'), id18(18, '1');
    const Case cases[] = {
        {"a@b", id15.c_str(), "12345678", "", ContactProblem::kNone},
        {"a@b", id18.c_str(), "1234567890123", "123456", ContactProblem::kNone},
        {"ab", "1", "1", "1", ContactProblem::kEmail},
        {"a@b", "1234567890123456", "1", "1", ContactProblem::kIdCard},
        {"a@b", id15.c_str(), "1234567", "", ContactProblem::kTelephone},
        {"a@b", id15.c_str(), "12345678901234", "", ContactProblem::kTelephone},
        {"a@b", id15.c_str(), "12345678", "12345", ContactProblem::kReferrer},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rules::CheckContactFields(c.email, c.idCard, c.telephone, c.referrer), c.problem)
            << c.email << " " << c.idCard << " " << c.telephone << " " << c.referrer;
    // The trailing space counts toward the length, so "12345 " passes at six characters while
    // "12345" fails at five.
    EXPECT_TRUE(rules::PasswordLongEnough("12345 "));
    EXPECT_FALSE(rules::PasswordLongEnough("12345"));
}

}  // namespace
}  // namespace net
