/*
 * Checks ReplaceFileAtomically: a successful replace writes the whole new content with the
 * requested owner-only mode and leaves only the target in the folder. A path whose parent folder
 * does not exist makes it return false.
 */
#include "platform/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace {

TEST(AtomicFile, ReplacesWholeOwnerOnlyAndLeavesNoTemporaryFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("data.bin"));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(QByteArray(100, 'o'));
    // The old file also gets other-read, so the 0600 result must come from the call and not from
    // the old file's mode.
    old.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
    old.close();

    ASSERT_TRUE(ReplaceFileAtomically(path, QByteArray("new"), 0600));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("new"));
    struct stat st {};
    ASSERT_EQ(stat(QFile::encodeName(path).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("data.bin")});
}

TEST(AtomicFile, FailsWithoutTouchingAnythingWhenTheFolderIsMissing) {
    QTemporaryDir dir;
    EXPECT_FALSE(ReplaceFileAtomically(dir.filePath(QStringLiteral("no/such/file")), "x"));
}

}  // namespace
