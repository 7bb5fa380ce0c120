/*
 * Tests the pure text helpers that turn a file name and transfer numbers into the dialog's labels
 * and title, with no timing or network involved.
 */
#include "hall/download/logic/download_texts.h"

#include <gtest/gtest.h>

using namespace hall::download;

// Nine characters stay whole; ten or more keep seven and add three dots, counted in characters, so
// Chinese names are cut the same way.
TEST(DownloadTexts, DisplayNameKeepsNineCharactersAndCutsTen) {
    EXPECT_EQ(DisplayName(QStringLiteral("123456789")), QStringLiteral("123456789"));
    EXPECT_EQ(DisplayName(QStringLiteral("1234567890")), QStringLiteral("1234567..."));
    EXPECT_EQ(DisplayName(QStringLiteral("游戏安装程序一二三四")),
              QStringLiteral("游戏安装程序一..."));
}

TEST(DownloadTexts, FiguresBeforeAndDuringTheTransfer) {
    struct Case {
        qint64 position, total, elapsedMs;
        const char *speed, *percent, *downloaded, *title;
    } cases[] = {
        // Nothing known yet: no division by a zero time or size.
        {0, 0, 0, "0kb/sec", "0%", "已下载 : 0kb/0kb", "ddz_set... - 0% | 0kb/0kb @ 0Kb/sec"},
        {5000, 0, 3000, "1.3kb/sec", "0%", "已下载 : 4kb/0kb",
         "ddz_set... - 0% | 4kb/0kb @ 1.3Kb/sec"},
        // Under half a second rounds to 0 seconds.
        {2048, 4096, 499, "0kb/sec", "50%", "已下载 : 2kb/4kb",
         "ddz_set... - 50% | 2kb/4kb @ 0Kb/sec"},
        {3072, 4096, 1500, "1.5kb/sec", "75%", "已下载 : 3kb/4kb",
         "ddz_set... - 75% | 3kb/4kb @ 1.5Kb/sec"},
        // A server sending more than it announced never shows more than full.
        {8192, 4096, 2000, "4.0kb/sec", "100%", "已下载 : 8kb/4kb",
         "ddz_set... - 100% | 8kb/4kb @ 4.0Kb/sec"},
    };
    // Speed divides whole kilobytes by seconds rounded from milliseconds: 5000 bytes is 4 kb over
    // 3 s, giving 1.3, and 3072 bytes over 1500 ms is 3 kb over 2 s, giving 1.5. Percent stops at
    // 100.
    for (const Case& c : cases) {
        const DownloadFigures f =
            FiguresFor(QStringLiteral("ddz_setup.run"), c.position, c.total, c.elapsedMs);
        SCOPED_TRACE(c.title);
        EXPECT_EQ(f.speed, QString::fromUtf8(c.speed));
        EXPECT_EQ(f.percent, QString::fromUtf8(c.percent));
        EXPECT_EQ(f.downloaded, QString::fromUtf8(c.downloaded));
        EXPECT_EQ(f.title, QString::fromUtf8(c.title));
    }
}
