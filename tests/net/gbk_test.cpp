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
