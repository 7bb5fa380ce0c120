#pragma once
// One running copy per user of a named thing (the hall, the service centre, a running game):
// an exclusive flock on a lock file in the user's runtime folder. The kernel drops the lock
// when the process ends, however it ends, so a crash never leaves a stale lock.
#include <QString>
#include <memory>

class InstanceLock {
  public:
    // Takes the lock named `name` (upper-cased, like the names the programs use);
    // nullptr when another process holds it or the lock file cannot be opened.
    static std::unique_ptr<InstanceLock> TryAcquire(const QString& name);
    // True when some process holds the lock right now (tests the lock without keeping it).
    static bool IsHeld(const QString& name);
    // The lock file used for `name`.
    static QString LockFilePath(const QString& name);

    ~InstanceLock();  // closing the descriptor releases the lock
    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

  private:
    explicit InstanceLock(int fd) : fd_(fd) {}
    int fd_;
};
