/*
 * Tests loading the directory configuration INI: defaults for every key when the file is missing,
 * GBK text and partial files merged with defaults, values cut to fixed byte lengths and counts
 * clamped, and defaults derived from the web base passed in. It also covers LeadingInt, which
 * reads the numbers, and WebBaseFromArguments, which picks the base from the command line.
 */
#include "hall/shell/logic/dir_config.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "hall/shell/logic/hall_defaults.h"

namespace {

const QString kBase = QString::fromLatin1(kDefaultWebBaseUrl);

class DirConfigTest : public ::testing::Test {
  protected:
    QString write(const QByteArray& bytes) {
        const QString path = dir_.filePath(QStringLiteral("Dirconfig.ini"));
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(bytes);
        return path;
    }
    QTemporaryDir dir_;
};

// Values of a server entry with no keys in the file; host follows the web base while ip stays
// fixed, as the web-base test confirms.
void ExpectDefaultServer(const DirServer& s) {
    EXPECT_EQ(s.name, QStringLiteral("Morvala游戏中心一"));
    EXPECT_EQ(s.host, QStringLiteral("http://127.0.0.1:8080"));
    EXPECT_EQ(s.ip, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(s.port, QStringLiteral("5000"));
    EXPECT_EQ(s.id, QStringLiteral("1"));
    EXPECT_EQ(s.chatport, QStringLiteral("4003"));
}

// Without a file there are five servers, and all three log links become the base plus
// /gclient.aspx.
TEST_F(DirConfigTest, EveryKeyHasItsDefaultWithoutAFile) {
    const DirConfig c = LoadDirConfig(dir_.filePath(QStringLiteral("missing.ini")), kBase);
    ASSERT_EQ(c.servers.size(), 5);
    for (const DirServer& s : c.servers) ExpectDefaultServer(s);
    EXPECT_EQ(c.logPic, QStringLiteral("游戏中心.gif"));
    const QString clientPage = QStringLiteral("http://127.0.0.1:8080/gclient.aspx");
    EXPECT_EQ(c.logWeb, clientPage);
    EXPECT_EQ(c.logUrl1, clientPage);
    EXPECT_EQ(c.logUrl2, clientPage);
    EXPECT_EQ(c.vodWeb, QString::fromLatin1(kDefaultVideoLink));
    for (const QString& xml : {c.xmlHall0, c.xmlServe, c.xmlHuodong, c.xmlBless, c.xmlMatch}) {
        EXPECT_EQ(xml, QStringLiteral("XMLINIT.CFG"));
    }
    EXPECT_TRUE(c.fuPan.isEmpty());
}

// Keys present override, absent keys and sections keep defaults, values are trimmed and unquoted,
// section names match in any case, the first of repeated keys wins, and numbers come from leading
// digits, so typeid=1005x gives 1005 and exeVersion=abc gives 0.
TEST_F(DirConfigTest, PartialGbkFileFillsTheGapsWithDefaults) {
    const QString path = write(
        "[DIRSERVERCOUNT]\r\nCOUNT=2\r\n"
        "[DIRSERVER0]\r\nname=\xB2\xE2\xCA\xD4\r\nip = 10.0.0.1\r\nport=\"6000\"\r\n"
        "[LogPic]\r\n0=banner.gif\r\n"
        "[logurl2]\r\n0=http://ads.example.test/x\r\n"
        "[XMLINFO]\r\nhall0=XMLHALL.CFG\r\nhall0=SECOND.CFG\r\n"
        "[FuPan]\r\nGameCount=2\r\n"
        "[FuPanGame0]\r\nname=\xB2\xE2\xCA\xD4\r\ntypeid=1005x\r\n"
        "[FuPanGame1]\r\nexeVersion=abc\r\n");
    const DirConfig c = LoadDirConfig(path, kBase);
    // COUNT=2 yields two entries though only DIRSERVER0 exists; the second is all defaults.
    ASSERT_EQ(c.servers.size(), 2);
    EXPECT_EQ(c.servers[0].name, QStringLiteral("测试"));
    EXPECT_EQ(c.servers[0].ip, QStringLiteral("10.0.0.1"));
    EXPECT_EQ(c.servers[0].port, QStringLiteral("6000"));  // quotes dropped
    EXPECT_EQ(c.servers[0].chatport, QStringLiteral("4003"));
    ExpectDefaultServer(c.servers[1]);
    EXPECT_EQ(c.logPic, QStringLiteral("banner.gif"));
    EXPECT_EQ(c.logUrl1, QStringLiteral("http://127.0.0.1:8080/gclient.aspx"));
    EXPECT_EQ(c.logUrl2, QStringLiteral("http://ads.example.test/x"));  // names ignore case
    EXPECT_EQ(c.xmlHall0, QStringLiteral("XMLHALL.CFG"));  // the first of repeated keys
    EXPECT_EQ(c.xmlMatch, QStringLiteral("XMLINIT.CFG"));
    ASSERT_EQ(c.fuPan.size(), 2);
    EXPECT_EQ(c.fuPan[0].name, QStringLiteral("测试"));
    EXPECT_EQ(c.fuPan[0].typeId, 1005);
    EXPECT_EQ(c.fuPan[0].gameDir, QStringLiteral("ld_mo"));
    EXPECT_EQ(c.fuPan[1].name, QStringLiteral("Morvala地主"));
    EXPECT_EQ(c.fuPan[1].typeId, 1002);
    EXPECT_EQ(c.fuPan[1].exeName, QStringLiteral("ldmo_fupan"));
    EXPECT_EQ(c.fuPan[1].exeVersion, 0);  // present but not a number
}

// A count of 99999999999 is clamped to kMaxDirConfigEntries and a negative game count gives none.
// Names keep at most 49 bytes: 60 ASCII letters give 49, and 30 two-byte GBK characters give 24,
// never half a character; the 300-byte link keeps 254.
TEST_F(DirConfigTest, ValuesAreCutToTheirBuffersAndCountsBounded) {
    const QByteArray name60(60, 'n');
    const QByteArray gbkName = QByteArray("\xB2\xE2").repeated(30);  // 30 characters, 60 bytes
    const QByteArray link300 = "http://x/" + QByteArray(291, 'a');
    const QString path = write("[DIRSERVERCOUNT]\nCOUNT=99999999999\n[DIRSERVER0]\nname=" + name60 +
                               "\n[DIRSERVER1]\nname=" + gbkName + "\n[LogWeb]\n0=" + link300 +
                               "\n[FuPan]\nGameCount=-3\n");
    const DirConfig c = LoadDirConfig(path, kBase);
    EXPECT_EQ(c.servers.size(), kMaxDirConfigEntries);
    EXPECT_EQ(c.servers[0].name, QString(49, u'n'));
    EXPECT_EQ(c.servers[1].name, QString(24, QChar(u'测')));
    EXPECT_EQ(c.logWeb, QString::fromLatin1(link300.left(254)));
    EXPECT_TRUE(c.fuPan.isEmpty());
}

TEST_F(DirConfigTest, DefaultsFollowTheWebBaseGiven) {
    const QString base = WebBaseFromArguments({"tesselar", "--web-base", "http://10.9.8.7:9000/"});
    const DirConfig c = LoadDirConfig(dir_.filePath(QStringLiteral("missing.ini")), base);
    EXPECT_EQ(c.servers[0].host, QStringLiteral("http://10.9.8.7:9000"));
    EXPECT_EQ(c.logWeb, QStringLiteral("http://10.9.8.7:9000/gclient.aspx"));
    EXPECT_EQ(c.servers[0].ip, QStringLiteral("127.0.0.1"));
}

// Skips leading spaces, takes an optional sign and the digits after it, gives 0 when there are
// none, and saturates at the int32 limits.
TEST(LeadingInt, ReadsLeadingDigitsLikeTheConfigurationDoes) {
    struct Case {
        const char* text;
        int value;
    } cases[] = {{"5", 5},
                 {"  42abc", 42},
                 {"-7", -7},
                 {"+8", 8},
                 {"abc", 0},
                 {"", 0},
                 {"99999999999", 2147483647},
                 {"-99999999999", -2147483647 - 1}};
    for (const Case& c : cases)
        EXPECT_EQ(LeadingInt(QString::fromLatin1(c.text)), c.value) << c.text;
}

// The base comes from --web-base=value or --web-base value; a missing value or a lone slash falls
// back to the default, and a trailing slash is trimmed.
TEST(HallDefaults, WebBaseArgumentForms) {
    struct Case {
        QStringList args;
        QString base;
    } cases[] = {
        {{"prog"}, "http://127.0.0.1:8080"},
        {{"prog", "--web-base"}, "http://127.0.0.1:8080"},
        {{"prog", "--web-base=/"}, "http://127.0.0.1:8080"},
        {{"prog", "--web-base=http://h:1/"}, "http://h:1"},
        {{"prog", "-x", "--web-base", "http://h:2"}, "http://h:2"},
    };
    for (const Case& c : cases) EXPECT_EQ(WebBaseFromArguments(c.args), c.base);
}

}  // namespace
