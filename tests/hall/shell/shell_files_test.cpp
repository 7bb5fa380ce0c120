// NoTalk.ini, the cached game lists, the login banner and the folders.
#include <gtest/gtest.h>
#include <httplib.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <thread>

#include "hall/shell/logic/folders.h"
#include "hall/shell/logic/log_pic.h"
#include "hall/shell/logic/no_talk.h"
#include "hall/shell/logic/xml_cache.h"

namespace {

// Returns the marker "<missing>" instead of empty bytes, so an absent file can never compare equal
// to an empty one.
QByteArray ReadFile(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// A fatal assertion in a void helper only returns from the helper, so the calling test runs on
// after a failed open.
void WriteFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// The first call creates the file with one section named after the account, in the expected GBK
// bytes with CRLF lines and one entry; the second call finds a file and leaves it as it was.
TEST(NoTalk, CreatedWithTheAccountSectionInGbkAndNeverOverwritten) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("NoTalk.ini"));
    EnsureNoTalkFile(path, QStringLiteral("测试"));
    EXPECT_EQ(ReadFile(path), QByteArray("[\xB2\xE2\xCA\xD4]\r\n0=0\r\n"));
    WriteFile(path, "[someone]\r\n12345=1\r\n");
    EnsureNoTalkFile(path, QStringLiteral("other"));
    EXPECT_EQ(ReadFile(path), QByteArray("[someone]\r\n12345=1\r\n"));
}

// From the first case: XMLA.cfg, xmlb.CFG and XML.cfg are deleted regardless of case, while
// AXML.cfg, XML.txt, other.cfg and XMLinit.CFG stay. A lone XMLINIT.CFG still yields Deleted
// although it is kept, and a folder without such names yields NothingFound.
TEST(XmlCache, DeletesCachedListsButTheInitialOne) {
    struct Case {
        QStringList files;
        QStringList remaining;
        XmlCacheDeleteResult result;
    } cases[] = {
        {{"XMLA.cfg", "xmlb.CFG", "XML.cfg", "XMLinit.CFG", "other.cfg", "XML.txt", "AXML.cfg"},
         {"AXML.cfg", "XML.txt", "XMLinit.CFG", "other.cfg"},
         XmlCacheDeleteResult::Deleted},
        {{"XMLINIT.CFG"}, {"XMLINIT.CFG"}, XmlCacheDeleteResult::Deleted},
        {{"readme.txt"}, {"readme.txt"}, XmlCacheDeleteResult::NothingFound},
        {{}, {}, XmlCacheDeleteResult::NothingFound},
    };
    for (const Case& c : cases) {
        // A fresh temporary directory per case keeps files from one case out of the next.
        QTemporaryDir dir;
        for (const QString& name : c.files) WriteFile(dir.filePath(name), "x");
        // A read-only cache file goes as well.
        if (c.files.contains("XMLA.cfg"))
            QFile::setPermissions(dir.filePath("XMLA.cfg"), QFileDevice::ReadOwner);
        EXPECT_EQ(DeleteCachedGameLists(dir.path() + u'/'), c.result);
        // The listing order is not relied on: both lists are sorted before they are compared.
        QStringList left = QDir(dir.path()).entryList(QDir::Files);
        left.sort();
        QStringList expected = c.remaining;
        expected.sort();
        EXPECT_EQ(left, expected) << c.files.join(u' ').toStdString();
    }
    EXPECT_EQ(XmlCacheDeleteText(XmlCacheDeleteResult::Deleted),
              QStringLiteral("请重新登录游戏大厅！"));
    EXPECT_EQ(XmlCacheDeleteText(XmlCacheDeleteResult::NothingFound),
              QStringLiteral("请确认大厅安装路径是否正确！"));
}

// Every name here is empty, a dot entry, or contains a slash or backslash; each gives an empty
// path, and EnsureLogPic returns false for it.
TEST(LogPic, NamesThatLeaveTheFolderAreRefused) {
    EXPECT_EQ(LogPicPath("/inst/", QStringLiteral("游戏中心.gif")),
              QStringLiteral("/inst/LogPic/游戏中心.gif"));
    // A folder with or without a trailing slash gives the same path.
    EXPECT_EQ(LogPicPath("/inst", "a.gif"), QStringLiteral("/inst/LogPic/a.gif"));
    for (const char* bad : {"", ".", "..", "../client.cfg", "sub/a.gif", "..\\a.gif"}) {
        EXPECT_TRUE(LogPicPath("/inst/", QString::fromLatin1(bad)).isEmpty()) << bad;
        EXPECT_FALSE(EnsureLogPic("/inst/", QString::fromLatin1(bad), "http://127.0.0.1:1"));
    }
}

// The banner is fetched from the base URL under /logpic/ into LogPic in the folder; the second
// call finds the file and makes no request, so the count stays at 1.
TEST(LogPic, MissingBannerIsFetchedOnceFromTheWebServer) {
    httplib::Server server;
    std::atomic<int> requests{0};
    std::string requested;  // written by the server thread before it replies, read after
    server.Get(R"(/logpic/(.*))", [&](const httplib::Request& req, httplib::Response& res) {
        ++requests;
        requested = req.path;
        res.set_content("GIF89a", "image/gif");
    });
    // Binding first gives a free port known before the thread starts, and the yield loop waits
    // until the server runs so the first request is not refused.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running()) std::this_thread::yield();
    const QString base = QStringLiteral("http://127.0.0.1:%1").arg(port);

    QTemporaryDir dir;
    EXPECT_TRUE(EnsureLogPic(dir.path(), QStringLiteral("游戏中心.gif"), base));
    EXPECT_EQ(ReadFile(dir.filePath(QStringLiteral("LogPic/游戏中心.gif"))), QByteArray("GIF89a"));
    EXPECT_EQ(requested, "/logpic/游戏中心.gif");  // sent percent-encoded UTF-8
    EXPECT_TRUE(EnsureLogPic(dir.path(), QStringLiteral("游戏中心.gif"), base));
    EXPECT_EQ(requests.load(), 1);
    // stop() makes listen_after_bind return, so the thread can be joined.
    server.stop();
    thread.join();
}

// ProgramFolder adds a trailing slash to the executable's folder, while CurrentFolder returns the
// working directory as it stands.
TEST(Folders, ProgramFolderEndsInASlashAndCurrentFolderIsTheProcesss) {
    EXPECT_EQ(ProgramFolder(), QCoreApplication::applicationDirPath() + u'/');
    EXPECT_EQ(CurrentFolder(), QDir::currentPath());
}

}  // namespace
