/*
 * Checks the message catalogue and the body layouts. Each layout case builds a message, packs it
 * and must match hand-written hex after a 13-byte header. MakeLayoutFor then rebuilds the layout
 * from the type, and it must unpack and repack those bytes unchanged. Other tests read named
 * fields from wire bytes, send texts and list counts that run past the received length, fill the
 * largest IntListBody that fits, and check the type table, directions and UnpackAs. Texts travel
 * as a 2-byte little-endian count followed by their bytes, and ints as 4 little-endian bytes.
 */
#include "net/messages.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "tests/net/net_test_support.h"

namespace net {
namespace {

using namespace testing_support;

// Header of a message with userNumber, sequence and routeSlot 0.
std::vector<uint8_t> Header(int32_t type) {
    // The type in little-endian order, then nine zero bytes for the rest of the 13-byte header.
    return {uint8_t(type), uint8_t(type >> 8), uint8_t(type >> 16), uint8_t(type >> 24),
            0, 0, 0, 0, 0, 0, 0, 0, 0};
}

std::vector<uint8_t> Wire(int32_t type, const std::string& body) {
    auto out = Header(type);
    // The body is given as spaced hex text.
    const auto b = Hex(body);
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

// Copies the bytes into a fresh Packet as if they were received, then unpacks the header. The
// result of unpackHeader is ignored, so callers check fields or use UnpackAs.
Packet Received(const std::vector<uint8_t>& bytes) {
    Packet p;
    std::memcpy(p.wire, bytes.data(), bytes.size());
    p.length = static_cast<int32_t>(bytes.size());
    p.unpackHeader();
    return p;
}

// packHeader writes the header and body into wire and sets length, so the returned bytes are
// exactly what would be sent.
std::vector<uint8_t> Packed(Packet& p) {
    p.packHeader();
    return {p.wire, p.wire + p.length};
}

template <class M>
std::unique_ptr<Packet> Make(const std::function<void(M&)>& fill) {
    auto m = std::make_unique<M>();
    fill(*m);
    return m;
}

struct LayoutCase {
    const char* name;
    int32_t type;
    std::function<std::unique_ptr<Packet>()> build;
    std::string body;
};

const std::vector<LayoutCase>& LayoutCases() {
    // Static, so both layout tests walk the same cases, built only once.
    static const std::vector<LayoutCase> cases = {
        {"IntBody", 135, [] { return Make<AskCounts>([](auto& m) { m.value = 5; }); },
         "05 00 00 00"},
        {"TwoTextBody", 139,
         [] {
             return Make<SystemNotice>([](auto& m) {
                 // Each text is a 2-byte count followed by its bytes, with no terminator, so
                 // "NULL" is 04 00 and then four bytes.
                 m.first = "NULL";
                 m.second = "a#b";
             });
         },
         "04 00 4E 55 4C 4C  03 00 61 23 62"},
        {"TwoTextBody empty", 88, [] { return Make<CheckNameRequest>([](auto&) {}); }, "00 00 00 00"},
        {"TwoIntBody", 82,
         [] {
             // 3012 goes out as C4 0B 00 00 and 5000 as 88 13 00 00.
             return Make<Heartbeat>([](auto& m) {
                 m.first = 3012;
                 m.second = 5000;
             });
         },
         "C4 0B 00 00  88 13 00 00"},
        {"UserRecordBody", 98,
         [] {
             return Make<RegisterRequest>([](auto& m) {
                 // The field order is t1, the single bytes b1 and b2, the 4-byte i1, then t2
                 // through t10. Unset texts go out as 00 00.
                 m.t1 = "ab";
                 m.b1 = 1;
                 m.b2 = 1;
                 m.i1 = 7;
                 m.t2 = "0";
                 m.t5 = "e";
                 m.t10 = "pw";
             });
         },
         "02 00 61 62  01  01  07 00 00 00  01 00 30  00 00  00 00  01 00 65"
         "  00 00  00 00  00 00  00 00  02 00 70 77"},
        {"UserListBody", 55,
         [] {
             return Make<Msg55>([](auto& m) {
                 m.first = 1;
                 m.second = 2;
                 // Each entry is 13 ints, the 1-byte vip, the 4-byte extra, then three texts. The
                 // middle text is left empty here.
                 UserEntry e;
                 for (int i = 0; i < 13; ++i) e.ints[i] = i + 1;
                 e.vip = 4;
                 e.extra = -1;
                 e.name = "n";
                 e.text3 = "x";
                 m.entries.push_back(e);
             });
         },
         "01 00 00 00  02 00 00 00  01 00"
         "  01 00 00 00 02 00 00 00 03 00 00 00 04 00 00 00 05 00 00 00 06 00 00 00 07 00 00 00"
         "  08 00 00 00 09 00 00 00 0A 00 00 00 0B 00 00 00 0C 00 00 00 0D 00 00 00"
         "  04  FF FF FF FF  01 00 6E  00 00  01 00 78"},
        {"UserListBody empty", 78, [] { return Make<Msg78>([](auto&) {}); },
         "00 00 00 00  00 00 00 00  00 00"},
        {"SevenIntTextBody", 28,
         [] {
             return Make<Msg28>([](auto& m) {
                 // The ints go out in order, 4 bytes each with -1 as FF FF FF FF, followed by the
                 // text.
                 m.ints = {1, 0, 0, 0, 0, 0, -1};
                 m.text = "t";
             });
         },
         "01 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00"
         "  FF FF FF FF  01 00 74"},
        {"SevenIntTwoTextBody", 1501,
         [] {
             // The second text is left unset and goes out as 00 00.
             return Make<Msg1501>([](auto& m) {
                 m.ints = {0, 1, 2, 3, 4, 5, 6};
                 m.first = "a";
             });
         },
         "00 00 00 00  01 00 00 00  02 00 00 00  03 00 00 00  04 00 00 00  05 00 00 00"
         "  06 00 00 00  01 00 61  00 00"},
        {"TwoTextNineIntBody", 121,
         [] {
             return Make<Msg121>([](auto& m) {
                 m.second = "b";
                 m.ints = {9, 8, 7, 6, 5, 4, 3, 2, 1};
                 // flag is a single byte after the nine ints.
                 m.flag = 1;
             });
         },
         "00 00  01 00 62  09 00 00 00  08 00 00 00  07 00 00 00  06 00 00 00  05 00 00 00"
         "  04 00 00 00  03 00 00 00  02 00 00 00  01 00 00 00  01"},
        {"GeneralBody", 40,
         [] {
             return Make<Msg40>([](auto& m) {
                 m.texts = {"a", "", "", "", "e"};
                 m.ints[0] = 1;
                 // 0x01020304 is written least significant byte first, as 04 03 02 01.
                 m.ints[16] = 0x01020304;
             });
         },
         "01 00 61  00 00  00 00  00 00  01 00 65  01 00 00 00"
         "  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00"
         "  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  01 00 00 00"
         "  00 00 00 00  00 00 00 00  00 00 00 00  04 03 02 01"},
        {"WideIntTextBody", 39, [] { return Make<Msg39>([](auto& m) { m.ints[21] = 2; }); },
         "00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00"
         "  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00"
         "  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00"
         "  00 00 00 00  00 00 00 00  00 00 00 00  02 00 00 00  00 00"},
        {"SixIntBody", 68, [] { return Make<Msg68>([](auto& m) { m.ints = {1, 2, 3, 4, 5, 6}; }); },
         "01 00 00 00  02 00 00 00  03 00 00 00  04 00 00 00  05 00 00 00  06 00 00 00"},
        {"ThreeTextIntBody", 99,
         [] {
             // Three texts, then five ints, with -2 written as FE FF FF FF.
             return Make<RegisterReply>([](auto& m) {
                 m.texts[1] = "ok";
                 m.ints = {1, 0, 0, 0, -2};
             });
         },
         "00 00  02 00 6F 6B  00 00  01 00 00 00  00 00 00 00  00 00 00 00  00 00 00 00"
         "  FE FF FF FF"},
        {"ShortRecordListBody", 102,
         [] {
             return Make<CountPage>([](auto& m) {
                 // Each entry is five 16-bit fields, so -1 is FF FF and 0x100 is 00 01.
                 m.entries = {{1, 2, 3, 4, 5}, {-1, 0, 0, 0, 0}, {0x100, 0, 0, 0, 7}};
             });
         },
         // 2 + 3 x 10 = 32 body bytes
         "03 00  01 00 02 00 03 00 04 00 05 00  FF FF 00 00 00 00 00 00 00 00"
         "  00 01 00 00 00 00 00 00 07 00"},
        {"TwoIntTwoTextListBody", 1515,
         [] {
             return Make<Msg1515>([](auto& m) {
                 // The list count takes 2 bytes, and each entry holds two ints and two texts.
                 m.entries = {{1, 2, "a", ""}, {-1, 0, "", "bc"}};
             });
         },
         "02 00  01 00 00 00  02 00 00 00  01 00 61  00 00"
         "  FF FF FF FF  00 00 00 00  00 00  02 00 62 63"},
        {"FiveIntTextBody", 1514,
         [] {
             return Make<Msg1514>([](auto& m) {
                 m.ints = {5, 4, 3, 2, 1};
                 m.text = "z";
             });
         },
         "05 00 00 00  04 00 00 00  03 00 00 00  02 00 00 00  01 00 00 00  01 00 7A"},
        {"ServerAuthBody", 136,
         [] {
             // userNumber stays 0 in the header. The body is the 1-byte clientKind followed by two
             // texts.
             return Make<GameServerLoginRequest>([](auto& m) {
                 m.clientKind = 1;
                 m.accountName = "10001";
                 m.password = "pw";
             });
         },
         "01  05 00 31 30 30 30 31  02 00 70 77"},
        {"HallAuthBody with two adapters", 86,
         [] {
             return Make<LoginRequest>([](auto& m) {
                 m.clientKind = 1;
                 m.accountName = "ab";
                 m.password = "c";
                 m.lockToMachine = 1;
                 // After lockToMachine's 4 bytes come a 2-byte count and one text per address.
                 // Each address is 13 bytes including its newline.
                 m.machineAddresses = {"001122AABBCC\n", "0A0B0C0D0E0F\n"};
             });
         },
         "01  02 00 61 62  01 00 63  01 00 00 00  02 00"
         "  0D 00 30 30 31 31 32 32 41 41 42 42 43 43 0A"
         "  0D 00 30 41 30 42 30 43 30 44 30 45 30 46 0A"},
        {"HallAuthBody without adapters", 86, [] { return Make<LoginRequest>([](auto&) {}); },
         "00  00 00  00 00  00 00 00 00  00 00"},
        {"IntListBody", 133,
         [] { return Make<Msg133>([](auto& m) { m.values = {700001, -1}; }); },
         "02 00  61 AE 0A 00  FF FF FF FF"},
        {"IntListBody empty", 134, [] { return Make<Msg134>([](auto&) {}); }, "00 00"},
        {"IdNameListBody", 43,
         [] {
             // After the ints first and second comes a 2-byte count, then two ints and a text for
             // each entry.
             return Make<Msg43>([](auto& m) {
                 m.first = 1;
                 m.entries = {{5, 6, "g"}};
             });
         },
         "01 00 00 00  00 00 00 00  01 00  05 00 00 00  06 00 00 00  01 00 67"},
        {"TwoIntTextBody", 89,
         [] {
             return Make<CheckNameReply>([](auto& m) {
                 // The text bytes are copied as given, preceded only by the 2-byte count 04 00.
                 m.second = 1;
                 m.text = "\xD3\xCE\xCF\xB7";
             });
         },
         "00 00 00 00  01 00 00 00  04 00 D3 CE CF B7"},
    };
    return cases;
}

TEST(MessageLayouts, PackToHandWrittenBytes) {
    for (const LayoutCase& c : LayoutCases()) {
        SCOPED_TRACE(c.name);
        auto m = c.build();
        // The type comes from the class that build chose.
        EXPECT_EQ(m->type, c.type);
        // length must equal 13 plus the body bytes, as set by the pack.
        EXPECT_EQ(Packed(*m), Wire(c.type, c.body));
        EXPECT_EQ(m->length, static_cast<int>(Wire(c.type, c.body).size()));
    }
}

TEST(MessageLayouts, UnpackAndRepackRestoreTheSameBytes) {
    for (const LayoutCase& c : LayoutCases()) {
        SCOPED_TRACE(c.name);
        const auto bytes = Wire(c.type, c.body);
        // MakeLayoutFor picks the layout class from the type alone.
        auto m = MakeLayoutFor(c.type);
        ASSERT_NE(m, nullptr);
        // Fields left over from an earlier use must not survive an unpack.
        m->copyReceived(Received(Packed(*c.build())));
        // The first unpack leaves its fields set. The second unpack must overwrite all of them,
        // which the repack below verifies.
        ASSERT_TRUE(m->unpackHeader());
        m->copyReceived(Received(bytes));
        ASSERT_TRUE(m->unpackHeader());
        // A cursor that ends at the byte count shows the unpack consumed every body byte and no
        // more.
        EXPECT_EQ(m->cursor, static_cast<int>(bytes.size()));
        EXPECT_EQ(Packed(*m), bytes);
    }
}

TEST(MessageLayouts, IntBodyPadsToTwentyFourOnTheWire) {
    AskCounts m;
    m.value = 1;
    m.packHeader();
    // 13 header bytes plus the 4-byte value.
    EXPECT_EQ(m.length, 17);
    m.encipher();
    // encipher pads the length to a multiple of 8, so 17 becomes 24.
    EXPECT_EQ(m.length, 24);
}

TEST(MessageLayouts, FieldsReadFromTheWire) {
    // 0B is 11 and 09 00 00 00 is 9. LoginReply reads this body with the UserRecordBody layout.
    const auto reply = UnpackAs<LoginReply>(Received(Wire(
        87, "02 00 61 62  01 0B  09 00 00 00  00 00  01 00 33  03 00 31 30 30  01 00 4E"
            "  00 00  00 00  00 00  00 00  02 00 6E 6E")));
    ASSERT_TRUE(reply.has_value());
    EXPECT_EQ(reply->t1, "ab");
    EXPECT_EQ(reply->b1, 1);
    EXPECT_EQ(reply->b2, 11);
    EXPECT_EQ(reply->i1, 9);
    EXPECT_EQ(reply->t3, "3");
    EXPECT_EQ(reply->t4, "100");
    EXPECT_EQ(reply->t5, "N");
    EXPECT_EQ(reply->t10, "nn");

    // The entry's first int is 61 AE 0A 00, which is 700001. Its seventh int is -1 and its eighth
    // is 2, and vip is the 03 after the thirteen ints.
    const auto users = UnpackAs<Msg55>(Received(Wire(
        55, "07 00 00 00  03 00 00 00  01 00"
            "  61 AE 0A 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
            "  FF FF FF FF 02 00 00 00 00 00 00 00 01 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
            "  03  00 00 00 00  01 00 41  00 00  00 00")));
    ASSERT_TRUE(users.has_value());
    EXPECT_EQ(users->first, 7);
    EXPECT_EQ(users->second, 3);
    ASSERT_EQ(users->entries.size(), 1u);
    EXPECT_EQ(users->entries[0].ints[0], 700001);
    EXPECT_EQ(users->entries[0].ints[6], -1);
    EXPECT_EQ(users->entries[0].ints[7], 2);
    EXPECT_EQ(users->entries[0].ints[9], 1);
    EXPECT_EQ(users->entries[0].vip, 3);
    EXPECT_EQ(users->entries[0].name, "A");
}

// A declared text count that runs past the received bytes.
TEST(MessageLayouts, TextOverflowBehaviours) {
    struct Case {
        const char* name;
        int32_t type;
        std::string body;
        bool accepted;
    };
    const Case cases[] = {
        // Lenient texts: the field stays empty and reading goes on after its count.
        {"user record t2 claims 300 of 20 bytes", 87,
         "01 00 61  01 0B  00 00 00 00  2C 01  02 00 78 79  00 00 00 00 00 00 00 00 00 00 00 00"
         "  00 00  00 00",
         true},
        {"last text of seven ints and a text", 27,
         "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"
         "  09 00 61",
         true},
        {"general body left short after a bad text", 58,
         "00 01  00 00 00 00 00 00 00 00  00 00 00 00 00 00 00 00 00 00", false},
        // Strict texts: the unpack fails at once.
        {"two-int text", 89, "00 00 00 00  01 00 00 00  05 00 61 62", false},
        {"first of two texts", 139, "03 00 61", false},
        {"second of two texts", 139, "00 00  04 00 61", false},
        // Texts inside list entries: the unpack fails at once.
        {"two-int two-text list", 1515, "01 00  01 00 00 00  02 00 00 00  01 00 61  05 00 62",
         false},
        {"id-name list", 43, "00 00 00 00 00 00 00 00  01 00  05 00 00 00  06 00 00 00  04 00 67",
         false},
        {"machine address", 86, "01  00 00  00 00  00 00 00 00  01 00  0D 00 41 42", false},
    };
    // In case one, t2's count 2C 01 is 300, so t2 stays empty and reading resumes right after
    // those two bytes, finding "xy" as t3. In case three the first text claims 256 bytes, and once
    // it is skipped, too few bytes remain for the rest of the body.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto m = MakeLayoutFor(c.type);
        m->copyReceived(Received(Wire(c.type, c.body)));
        EXPECT_EQ(m->unpackHeader(), c.accepted);
    }

    const auto record = UnpackAs<LoginReply>(Received(Wire(87, cases[0].body)));
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->t2, "");
    EXPECT_EQ(record->t3, "xy");  // read from where t2's bytes would have started
    // The overflowing last text of type 27 is left empty, yet the unpack still succeeds.
    const auto text = UnpackAs<Msg27>(Received(Wire(27, cases[1].body)));
    ASSERT_TRUE(text.has_value());
    EXPECT_EQ(text->text, "");
}

TEST(MessageLayouts, ListCountsNeverReadPastTheReceivedBytes) {
    struct Case {
        const char* name;
        int32_t type;
        std::string head;  // the rest of the body is zero up to the length
        int length;
    };
    const Case cases[] = {
        {"ints, two sent", 133, "FF FF  01 00 00 00  02 00 00 00", 23},
        {"ints, full buffer", 134, "FF FF", kWireSize},
        {"short records, full buffer", 102, "FF FF", kWireSize},
        {"users, full buffer", 55, "00 00 00 00  00 00 00 00  FF FF", kWireSize},
        {"id-names, full buffer", 43, "00 00 00 00  00 00 00 00  FF FF", kWireSize},
        {"two-int two-texts, full buffer", 1515, "FF FF", kWireSize},
        {"machine addresses, full buffer", 86, "00  00 00  00 00  00 00 00 00  FF FF", kWireSize},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // FF FF claims 65535 entries, and the body is zero-filled up to the length. Each unpack
        // must fail once the received bytes run out.
        auto bytes = Wire(c.type, c.head);
        // In the first case, 23 is 13 header bytes, 2 bytes for the count and two 4-byte ints.
        bytes.resize(c.length, 0);
        auto m = MakeLayoutFor(c.type);
        m->copyReceived(Received(bytes));
        EXPECT_FALSE(m->unpackHeader());
        EXPECT_LE(m->cursor, kWireSize + 64);  // stopped near the end, not 65535 entries on
    }
}

TEST(MessageLayouts, FullListFitsAndOneMoreDoesNot) {
    Msg133 full;
    // 246 ints give 13 + 2 + 246 × 4 = 999 bytes, which still fits.
    for (int i = 0; i < 246; ++i) full.values.push_back(i * 1000);
    full.packHeader();
    EXPECT_EQ(full.length, 13 + 2 + 246 * 4);
    EXPECT_TRUE(full.fitsWire());
    // The count 246 fits in the low byte of the 2-byte count at offset 13.
    EXPECT_EQ(full.wire[13], 246);
    // The last value, 245000, fills offsets 995..998.
    EXPECT_EQ(std::vector<uint8_t>(full.wire + 995, full.wire + 999), Hex("08 BD 03 00"));
    // The full list must unpack back to the same 246 values.
    const auto back = UnpackAs<Msg133>(Received({full.wire, full.wire + full.length}));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->values, full.values);

    // A 247th value makes 1003 bytes, which fitsWire rejects.
    full.values.push_back(1);
    full.packHeader();
    EXPECT_FALSE(full.fitsWire());
}

TEST(MessageCatalogue, NamedTypesAndChatRange) {
    // Type numbers are part of the wire format, so each named constant is pinned to its value.
    EXPECT_EQ(msg::kHeartbeat, 82);
    EXPECT_EQ(msg::kLoginRequest, 86);
    EXPECT_EQ(msg::kLoginReply, 87);
    EXPECT_EQ(msg::kCheckNameRequest, 88);
    EXPECT_EQ(msg::kCheckNameReply, 89);
    EXPECT_EQ(msg::kRegisterRequest, 98);
    EXPECT_EQ(msg::kRegisterReply, 99);
    EXPECT_EQ(msg::kCountPage, 102);
    EXPECT_EQ(msg::kAskCounts, 135);
    EXPECT_EQ(msg::kGameServerLoginRequest, 136);
    EXPECT_EQ(msg::kGameServerLoginReply, 137);
    EXPECT_EQ(msg::kAskCountsFirst, 138);
    EXPECT_EQ(msg::kSystemNotice, 139);
    EXPECT_EQ(msg::kMsg1520, 1520);

    // Only types 1501 to 1599 travel on chat, and the values just outside both bounds are checked.
    EXPECT_FALSE(msg::TravelsOnChat(1500));
    EXPECT_TRUE(msg::TravelsOnChat(1501));
    EXPECT_TRUE(msg::TravelsOnChat(1599));
    EXPECT_FALSE(msg::TravelsOnChat(1600));
}

TEST(MessageCatalogue, LayoutChosenByType) {
    // Every table entry must build a layout that carries its type, and FindMessage must return
    // that very entry.
    for (const MessageInfo& info : kMessageTable) {
        auto m = MakeLayoutFor(info.type);
        ASSERT_NE(m, nullptr) << info.name;
        EXPECT_EQ(m->type, info.type);
        EXPECT_EQ(FindMessage(info.type), &info);
    }
    // Zero, 1 and 81, 1500 just below the chat range, a large value and a negative type all have
    // no entry.
    for (int32_t unknown : {0, 1, 81, 1500, 9999, -86}) {
        EXPECT_EQ(MakeLayoutFor(unknown), nullptr);
        EXPECT_EQ(FindMessage(unknown), nullptr);
    }
    // dynamic_cast checks the concrete layout class, not just the type field.
    EXPECT_NE(dynamic_cast<HallAuthBody*>(MakeLayoutFor(86).get()), nullptr);
    EXPECT_NE(dynamic_cast<ShortRecordListBody*>(MakeLayoutFor(102).get()), nullptr);
    EXPECT_NE(dynamic_cast<UserRecordBody*>(MakeLayoutFor(137).get()), nullptr);
    EXPECT_EQ(FindMessage(86)->direction, Direction::ToServer);
    EXPECT_EQ(FindMessage(87)->direction, Direction::ToClient);
    EXPECT_EQ(FindMessage(87)->layout, LayoutId::UserRecordBody);
}

// Written out by hand from the protocol's layout list, independently of the catalogue macro:
// every type once, with its layout and direction, and no type beyond these.
TEST(MessageCatalogue, EveryTypeHasItsLayoutAndDirection) {
    struct Row {
        LayoutId layout;
        std::vector<int32_t> toServer, toClient;
    };
    const Row rows[] = {
        {LayoutId::IntBody, {41, 135, 138, 153, 1504}, {104, 106, 110, 118, 120, 156}},
        {LayoutId::TwoTextBody, {88}, {139, 1516, 1518}},
        {LayoutId::UserRecordBody, {98, 103, 105}, {87, 137}},
        {LayoutId::TwoIntBody, {25, 42, 82}, {54, 77}},
        {LayoutId::UserListBody, {}, {55, 78, 155}},
        {LayoutId::SevenIntTextBody, {28, 29, 33, 34, 74, 150, 1502}, {27}},
        {LayoutId::SevenIntTwoTextBody, {31, 1501}, {}},
        {LayoutId::TwoTextNineIntBody, {121}, {101, 116}},
        {LayoutId::GeneralBody,
         {40, 107, 109, 111, 113, 115, 117, 119, 1503, 1517, 1519},
         {58, 59, 64, 65, 66, 71, 72, 76, 122, 1513, 1520}},
        {LayoutId::WideIntTextBody, {39}, {67}},
        {LayoutId::SixIntBody, {}, {68, 152, 154}},
        {LayoutId::ThreeTextIntBody,
         {123, 125, 129, 131, 140, 1507, 1508, 1509},
         {99, 1510, 1511, 1512}},
        {LayoutId::ShortRecordListBody, {}, {102}},
        {LayoutId::TwoIntTwoTextListBody, {}, {1515}},
        {LayoutId::FiveIntTextBody, {1514}, {}},
        {LayoutId::ServerAuthBody, {136}, {}},
        {LayoutId::IntListBody, {}, {133, 134}},
        {LayoutId::HallAuthBody, {86}, {}},
        {LayoutId::IdNameListBody, {}, {43, 151}},
        {LayoutId::TwoIntTextBody, {}, {69, 75, 89, 108, 114, 141, 199}},
    };
    // Every listed type is counted. If the count equals the table size, the table holds no type
    // beyond these rows.
    size_t listed = 0;
    for (const Row& row : rows) {
        // Each row is walked twice, once per direction, pairing each list with the direction its
        // types must carry.
        for (const auto& [types, direction] : {std::pair{&row.toServer, Direction::ToServer},
                                               {&row.toClient, Direction::ToClient}}) {
            for (int32_t type : *types) {
                SCOPED_TRACE(type);
                const MessageInfo* info = FindMessage(type);
                // ASSERT stops at the first type missing from the table.
                ASSERT_NE(info, nullptr);
                EXPECT_EQ(info->layout, row.layout);
                EXPECT_EQ(info->direction, direction);
                ++listed;
            }
        }
    }
    EXPECT_EQ(listed, std::size(kMessageTable));
}

TEST(MessageCatalogue, UnpackAsChecksTypeAndBody) {
    const auto bytes = Wire(87, "00 00  00 01  00 00 00 00  00 00 00 00 00 00 00 00 00 00"
                                   "  00 00 00 00 00 00 00 00");
    Packet received = Received(bytes);
    // peerPort is set on the received packet and must be carried into the unpacked copy.
    received.peerPort = 5000;
    const auto ok = UnpackAs<LoginReply>(received);
    ASSERT_TRUE(ok.has_value());
    EXPECT_EQ(ok->b2, 1);
    EXPECT_EQ(ok->peerPort, 5000);
    // The layout class itself also unpacks a type-87 packet, while a different message type with
    // the same layout is refused.
    EXPECT_TRUE(UnpackAs<UserRecordBody>(received).has_value());
    EXPECT_FALSE(UnpackAs<GameServerLoginReply>(received).has_value());  // header says 87

    auto shortBytes = bytes;
    // Dropping the final byte leaves only half of t10's 2-byte count, and the unpack must fail.
    shortBytes.pop_back();
    EXPECT_FALSE(UnpackAs<LoginReply>(Received(shortBytes)).has_value());
    // 0x57 is 87, and a header with no body at all must be refused.
    EXPECT_FALSE(UnpackAs<LoginReply>(Received(Hex("57 00 00 00 00 00 00 00 00 00 00 00"))).has_value());
}

}  // namespace
}  // namespace net
