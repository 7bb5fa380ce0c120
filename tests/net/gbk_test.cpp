#include "net/gbk.h"

#include <gtest/gtest.h>

TEST(Gbk, RoundTripsChineseText) {
    const std::string utf8 = "游戏大厅";
    const std::string gbk = net::Utf8ToGbk(utf8);
    EXPECT_EQ(gbk.size(), 8u);
    EXPECT_EQ(gbk, std::string("\xD3\xCE\xCF\xB7\xB4\xF3\xCC\xFC"));
    EXPECT_EQ(net::GbkToUtf8(gbk), utf8);
}

TEST(Gbk, TruncatedInputDoesNotHang) {
    EXPECT_EQ(net::GbkToUtf8(std::string("ab\xD3")), "ab\xEF\xBF\xBD");
}

TEST(Gbk, CharacterGbkCannotHoldBecomesOneQuestionMark) {
    // A four-byte character (U+1F600) and a three-byte one (U+2603) that GBK lacks: one '?'
    // each, so byte limits counted on the GBK text stay right.
    EXPECT_EQ(net::Utf8ToGbk("a\xF0\x9F\x98\x80"
                             "b\xE2\x98\x83"
                             "c"),
              "a?b?c");
    // A stray continuation byte or a cut-off sequence is one '?' as well.
    EXPECT_EQ(net::Utf8ToGbk("a\x80"
                             "b"),
              "a?b");
    EXPECT_EQ(net::Utf8ToGbk("a\xE6\xB8"), "a?");
}
