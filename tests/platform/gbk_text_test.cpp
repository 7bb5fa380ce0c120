/*
 * Tests conversion between QString and GBK bytes: known encodings and round trips, and byte counts
 * where ASCII takes one byte, Chinese characters take two and an unencodable character takes one.
 * It also tests truncation to a byte limit, which drops a whole character rather than splitting
 * it.
 */
#include "platform/gbk_text.h"

#include <gtest/gtest.h>

namespace {

TEST(GbkText, EncodesKnownBytesAndRoundTrips) {
    EXPECT_EQ(ToGbk(QStringLiteral("游")), std::string("\xD3\xCE"));
    EXPECT_EQ(ToGbk(QStringLiteral("测试")), std::string("\xB2\xE2\xCA\xD4"));
    EXPECT_EQ(FromGbk(std::string_view("\xB2\xE2\xCA\xD4"
                                       "ab")),
              QStringLiteral("测试ab"));
    const QString mixed = QStringLiteral("Morvala游戏中心 1,70");
    EXPECT_EQ(FromGbk(ToGbk(mixed)), mixed);
}

TEST(GbkText, ByteCounts) {
    struct Case {
        QString text;
        int bytes;
    } cases[] = {
        {QString(), 0},
        {QStringLiteral("abc"), 3},
        {QStringLiteral("游戏大厅"), 8},
        {QStringLiteral("a游b"), 4},
        {QStringLiteral("记住密码!"), 9},
        {QString::fromUtf8("\xF0\x9F\x98\x80"), 1},  // outside GBK: one '?'
        {QStringLiteral("€"), 1},                    // 0x80
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GbkByteCount(c.text), c.bytes) << c.text.toStdString();
        // GbkByteCount must match the real encoded length, including the single replacement byte
        // for a character GBK cannot encode.
        EXPECT_EQ(static_cast<int>(ToGbk(c.text).size()), c.bytes);
    }
}

TEST(GbkText, LimitsNeverSplitADoubleByteCharacter) {
    struct Case {
        QString text;
        int limit;
        QString expected;
    } cases[] = {
        {QStringLiteral("游戏大厅"), 5, QStringLiteral("游戏")},
        {QStringLiteral("游戏大厅"), 8, QStringLiteral("游戏大厅")},
        {QStringLiteral("ab游"), 3, QStringLiteral("ab")},
        {QStringLiteral("ab游"), 4, QStringLiteral("ab游")},
        {QStringLiteral("abc"), 0, QString()},
        {QStringLiteral("abc"), -1, QString()},
        // A surrogate pair is one character (one '?'), never split.
        {QString::fromUtf8("a\xF0\x9F\x98\x80"
                           "b"),
         2, QString::fromUtf8("a\xF0\x9F\x98\x80")},
        {QString::fromUtf8("a\xF0\x9F\x98\x80"
                           "b"),
         1, QStringLiteral("a")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LimitGbkBytes(c.text, c.limit), c.expected) << c.text.toStdString() << c.limit;
        // ToGbkLimited must give the same bytes as encoding the truncated text. For example,
        // "游戏大厅" with limit 5 keeps 4 bytes, because a third character would need bytes 5 and 6.
        EXPECT_EQ(ToGbkLimited(c.text, c.limit), ToGbk(c.expected));
    }
}

}  // namespace
