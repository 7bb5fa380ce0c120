// NoTalk.ini: one section per own user name; blocking writes "1", unblocking removes the key.
#include "hall/chat/logic/no_talk_list.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "hall/shell/logic/no_talk.h"
#include "platform/gbk_text.h"

using hall::chat::NoTalkList;

namespace {

// An unopenable file gives an empty array, so the later contains() checks fail rather than crash.
QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Both lists share one file but use different own names, so each one reads and writes only its own
// section.
TEST(NoTalkList, SectionsPerOwnUser) {
    QTemporaryDir dir;
    const QString path = dir.filePath("NoTalk.ini");
    EnsureNoTalkFile(path, QStringLiteral("张三"));
    NoTalkList zhang(path, QStringLiteral("张三"));
    NoTalkList li(path, QStringLiteral("李四"));

    EXPECT_FALSE(zhang.blocked(100007));
    ASSERT_TRUE(zhang.block(100007));
    EXPECT_TRUE(zhang.blocked(100007));
    EXPECT_FALSE(li.blocked(100007));  // another user of the machine has a separate section

    const QByteArray bytes = Read(path);
    // The header is compared as raw bytes, so the name must go through the same GBK conversion the
    // list uses when it writes.
    const std::string section = "[" + ToGbk(QStringLiteral("张三")) + "]";
    EXPECT_TRUE(bytes.contains(QByteArray::fromStdString(section)));  // the name in GBK
    // Either spacing around '=' is accepted; only the key and the value "1" matter.
    EXPECT_TRUE(bytes.contains("100007 = 1") || bytes.contains("100007=1")) << bytes.constData();

    ASSERT_TRUE(li.block(100008));
    ASSERT_TRUE(zhang.unblock(100007));
    EXPECT_FALSE(zhang.blocked(100007));
    EXPECT_TRUE(li.blocked(100008));
    // Unblocking removes the key outright rather than writing 0, and li's entry for 100008
    // survives.
    EXPECT_FALSE(Read(path).contains("100007"));
}

// Besides a missing file, a key whose value is 0 also reads as not blocked; only "1" blocks.
TEST(NoTalkList, ZeroAndMissingFileMeanNotBlocked) {
    QTemporaryDir dir;
    const QString path = dir.filePath("NoTalk.ini");
    NoTalkList own(path, QStringLiteral("王五"));
    EXPECT_FALSE(own.blocked(1));  // no file yet
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(ToGbk(QStringLiteral("[王五]\r\n5=0\r\n6=1\r\n")).c_str());
    f.close();
    EXPECT_FALSE(own.blocked(5));
    EXPECT_TRUE(own.blocked(6));
    // A change keeps the other entries.
    ASSERT_TRUE(own.block(7));
    EXPECT_TRUE(own.blocked(6));
    EXPECT_TRUE(own.blocked(7));
}

// Block fails because the folder does not exist, so it returns false and the answer for 9 stays
// not blocked.
TEST(NoTalkList, AnUnwritableFolderLeavesTheStateAlone) {
    NoTalkList own(QStringLiteral("/nonexistent-folder/NoTalk.ini"), QStringLiteral("王五"));
    EXPECT_FALSE(own.block(9));
    EXPECT_FALSE(own.blocked(9));
}

}  // namespace
