/*
 * Tests the per-name single-instance lock across processes, with XDG_RUNTIME_DIR pointed at a
 * fresh temporary folder. It covers refusal while another process holds the lock and release when
 * the holder exits or the object is destroyed. It also covers case-insensitive names, lock paths
 * kept inside the folder, exec'd children not keeping the lock, and refusal of a symlink.
 */
#include "platform/instance_lock.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QTemporaryDir>

namespace {

class InstanceLockTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir_.isValid());
        // This changes the variable for the whole process, so it must be set before any lock path
        // is worked out.
        setenv("XDG_RUNTIME_DIR", QFile::encodeName(dir_.path()).constData(), 1);
    }
    QTemporaryDir dir_;
};

TEST_F(InstanceLockTest, RefusedWhileAnotherProcessHoldsItAndFreeAfterItEnds) {
    // The child uses ready to report whether it got the lock. It then blocks on release, still
    // holding the lock, until the parent writes.
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        auto lock = InstanceLock::TryAcquire(QStringLiteral("zelq_client"));
        char c = lock ? 'L' : 'F';
        (void)!write(ready[1], &c, 1);
        (void)!read(release[0], &c, 1);
        _exit(0);  // the kernel drops the lock with the process
    }
    char c = 0;
    ASSERT_EQ(read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'L');
    EXPECT_EQ(InstanceLock::TryAcquire(QStringLiteral("ZELQ_CLIENT")), nullptr);
    EXPECT_TRUE(InstanceLock::IsHeld(QStringLiteral("ZELQ_CLIENT")));

    ASSERT_EQ(write(release[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // waitpid has returned, so the child has exited and its lock is gone before this check runs.
    EXPECT_FALSE(InstanceLock::IsHeld(QStringLiteral("ZELQ_CLIENT")));
    EXPECT_NE(InstanceLock::TryAcquire(QStringLiteral("ZELQ_CLIENT")), nullptr);
    for (int fd : {ready[0], ready[1], release[0], release[1]}) close(fd);
}

TEST_F(InstanceLockTest, NameIsUpperCasedAndReleasedWithTheObject) {
    auto first = InstanceLock::TryAcquire(QStringLiteral("Zelq_Client"));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(InstanceLock::TryAcquire(QStringLiteral("zelq_client")), nullptr);
    EXPECT_NE(InstanceLock::TryAcquire(QStringLiteral("OTHER_NAME")), nullptr);
    first.reset();
    EXPECT_NE(InstanceLock::TryAcquire(QStringLiteral("ZELQ_CLIENT")), nullptr);
    // A name containing .. and / must still give a file directly inside the runtime folder, with
    // no slash after the folder prefix.
    EXPECT_TRUE(InstanceLock::LockFilePath(QStringLiteral("a/../b")).startsWith(dir_.path()));
    EXPECT_FALSE(InstanceLock::LockFilePath(QStringLiteral("a/../b"))
                     .mid(dir_.path().size() + 1)
                     .contains(u'/'));
}

TEST_F(InstanceLockTest, ProgramsWeStartDoNotInheritTheLock) {
    auto lock = InstanceLock::TryAcquire(QStringLiteral("ZELQ_CLIENT"));
    ASSERT_NE(lock, nullptr);
    // The close-on-exec pipe reaches end of file exactly when the child has exec'd.
    int execDone[2];
    ASSERT_EQ(pipe2(execDone, O_CLOEXEC), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        execl("/bin/sleep", "sleep", "30", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(execDone[1]);
    char c;
    // A read of 0 means every write end is closed: the parent closed its own, and the child's copy
    // closed at exec. So the lock is checked only after the exec.
    ASSERT_EQ(read(execDone[0], &c, 1), 0);
    close(execDone[0]);
    lock.reset();
    EXPECT_NE(InstanceLock::TryAcquire(QStringLiteral("ZELQ_CLIENT")), nullptr);
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
}

TEST_F(InstanceLockTest, RefusesASymlinkAtTheLockPath) {
    const QString path = InstanceLock::LockFilePath(QStringLiteral("ZELQ_CLIENT"));
    ASSERT_TRUE(QFile::link(dir_.filePath(QStringLiteral("elsewhere")), path));
    EXPECT_EQ(InstanceLock::TryAcquire(QStringLiteral("ZELQ_CLIENT")), nullptr);
    // The link target was not created, so TryAcquire did not follow the link.
    EXPECT_FALSE(QFile::exists(dir_.filePath(QStringLiteral("elsewhere"))));
}

}  // namespace
