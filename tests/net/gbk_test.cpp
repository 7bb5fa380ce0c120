/*
 * Checks the GBK conversions. GbkToUtf8 replaces a byte it cannot decode with U+FFFD, and
 * Utf8ToGbk writes one '?' for each character or broken sequence it cannot map. CutGbk shortens
 * GBK text to a byte limit on a character boundary. A round trip over every double-byte code
 * checks that the two directions agree.
 */
#include "net/gbk.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* what;
    std::string in;
    std::string out;
};

TEST(Gbk, Decodes) {
    const std::string bad = "\xEF\xBF\xBD";  // U+FFFD
    const Case cases[] = {
        {"empty", "", ""},
        {"ASCII", "Tesselar 1,70", "Tesselar 1,70"},
        {"Chinese", "\xD3\xCE\xCF\xB7\xB4\xF3\xCC\xFC", "游戏大厅"},
        {"euro sign", "\x80", "€"},
        {"first double-byte character", "\x81\x40", "丂"},
        {"ideographic space", "\xA1\xA1", "\xE3\x80\x80"},
        {"truncated double byte", "ab\xD3", "ab" + bad},
        {"lead byte alone", "\xFF", bad},
        {"trail byte out of range: the lead is replaced, the next byte read on its own", "\x81\x7F",
         bad + "\x7F"},
        {"zero byte passes", std::string("a\0b", 3), std::string("a\0b", 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(net::GbkToUtf8(c.in), c.out) << c.what;
}

// One GBK character for every character, so byte limits counted on the GBK text stay right.
TEST(Gbk, Encodes) {
    // The trailing "b" and "c" are separate literals because a \x escape would otherwise swallow
    // those hex digits.
    const Case cases[] = {
        {"empty", "", ""},
        {"ASCII", "abc", "abc"},
        {"Chinese", "游戏大厅", "\xD3\xCE\xCF\xB7\xB4\xF3\xCC\xFC"},
        {"euro sign", "€", "\x80"},
        {"first double-byte character", "丂", "\x81\x40"},
        {"middle dot", "\xC2\xB7", "\xA1\xA4"},
        {"four-byte character GBK lacks",
         "a\xF0\x9F\x98\x80"
         "b",
         "a?b"},
        {"three-byte character GBK lacks",
         "a\xE2\x98\x83"
         "c",
         "a?c"},
        {"stray continuation byte",
         "a\x80"
         "b",
         "a?b"},
        {"cut-off sequence", "a\xE6\xB8", "a?"},
    };
    for (const Case& c : cases) EXPECT_EQ(net::Utf8ToGbk(c.in), c.out) << c.what;
}

TEST(Gbk, RoundTripsEveryDoubleByteCharacterItDecodes) {
    // Every lead and trail byte: what decodes cleanly must encode back to the same bytes.
    for (int lead = 0x81; lead <= 0xFE; ++lead) {
        for (int trail = 0x40; trail <= 0xFE; ++trail) {
            const std::string gbk{char(lead), char(trail)};
            const std::string utf8 = net::GbkToUtf8(gbk);
            if (utf8.find("\xEF\xBF\xBD") != std::string::npos) continue;
            ASSERT_EQ(net::Utf8ToGbk(utf8), gbk) << std::hex << lead << " " << trail;
        }
    }
}

TEST(Gbk, CutsWithoutSplittingADoubleByteCharacter) {
    const struct {
        std::string gbk;
        std::size_t max;
        std::string out;
    } cases[] = {
        {"ab\xD3\xCE", 3, "ab"},
        {"ab\xD3\xCE", 4, "ab\xD3\xCE"},
        {"\x81\x40"
         "a",
         2, "\x81\x40"},
        {"\x81\x40"
         "a",
         1, ""},
        {"abc", 0, ""},
        {"", 5, ""},
        {"a\xD3", 5, "a\xD3"},  // a cut-off character at the end stays as it came
    };
    // With max 3, "ab" plus a two-byte character would need 4 bytes, so the whole character is
    // dropped and 2 bytes are kept. A lone lead byte within the limit is kept.
    for (const auto& c : cases) EXPECT_EQ(net::CutGbk(c.gbk, c.max), c.out) << c.max;
}

}  // namespace
