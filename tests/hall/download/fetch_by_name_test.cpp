/*
 * Tests two functions. UrlFileName takes the last path segment of a URL path as a file name.
 * FetchByName saves a server file under that name in a given folder. The second test uses the
 * loopback TestHttpServer and shows that a failed fetch keeps the file already on disk.
 */
#include "hall/download/logic/fetch_by_name.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "test_http_server.h"

using namespace hall::download;

TEST(FetchByName, FileNameOfTheUrl) {
    // A query string is dropped, a trailing slash or a '..' segment gives an empty name, and
    // backslashes count as separators like slashes.
    const std::pair<const char*, const char*> cases[] = {
        {"/downexe/coffrex", "coffrex"},
        {"/downexe/XMLINIT.CFG?v=2", "XMLINIT.CFG"},
        {"/downexe/", ""},
        {"/downexe/..", ""},
        {"\\downexe\\a.run", "a.run"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(UrlFileName(QString::fromUtf8(path)), QString::fromUtf8(name)) << path;
}

TEST(FetchByName, SavesUnderTheUrlNameAndAFailureKeepsTheOldFile) {
    TestHttpServer server;
    server.put("coffrex", "new program");
    QTemporaryDir dir;
    // The first argument is the server base; the path decides both the request and the saved name.
    ASSERT_TRUE(FetchByName(server.base(), QStringLiteral("/downexe/coffrex"), dir.path()));
    QFile fetched(dir.path() + QStringLiteral("/coffrex"));
    ASSERT_TRUE(fetched.open(QIODevice::ReadOnly));
    EXPECT_EQ(fetched.readAll(), QByteArray("new program"));
    fetched.close();

    QFile old(dir.path() + QStringLiteral("/missing.run"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("old");
    old.close();
    // missing.run was never put() on the server, so the request gets a 404.
    EXPECT_FALSE(FetchByName(server.base(), QStringLiteral("/downexe/missing.run"), dir.path()));
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("old"));
    // Exactly two files are left, the fetched one and the old one, so the failed fetch wrote
    // nothing of its own.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
}
