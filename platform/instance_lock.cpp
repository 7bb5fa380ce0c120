#include "platform/instance_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFileInfo>

namespace {

// Names may come from program file names; keep them to one safe path component.
QString SafeComponent(const QString& name) {
    QString out = name.toUpper();
    for (QChar& c : out) {
        if (!(c.isLetterOrNumber() || c == u'_' || c == u'-' || c == u'.')) c = u'_';
    }
    if (out.isEmpty() || out == u"." || out == u"..") out = QStringLiteral("_") + out;
    return out;
}

// Opens (creating) the lock file; refuses a file that another user owns or a symlink.
int OpenLockFile(const QString& name) {
    const QByteArray path = QFile::encodeName(InstanceLock::LockFilePath(name));
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return -1;
    struct stat st {};
    if (::fstat(fd, &st) != 0 || st.st_uid != ::getuid() || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

QString InstanceLock::LockFilePath(const QString& name) {
    const QString file = SafeComponent(name) + QStringLiteral(".lock");
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QFileInfo(QFile::decodeName(runtime)).isDir()) {
        return QFile::decodeName(runtime) + u'/' + file;
    }
    return QStringLiteral("/tmp/%1-%2").arg(::getuid()).arg(file);
}

std::unique_ptr<InstanceLock> InstanceLock::TryAcquire(const QString& name) {
    int fd = OpenLockFile(name);
    if (fd < 0) return nullptr;
    // The lock belongs to this open file description; O_CLOEXEC keeps started programs from
    // inheriting it and outliving us with the lock held.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<InstanceLock>(new InstanceLock(fd));
}

bool InstanceLock::IsHeld(const QString& name) {
    int fd = OpenLockFile(name);
    if (fd < 0) return false;
    bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);  // releases the probe lock if we got it
    return held;
}

InstanceLock::~InstanceLock() { ::close(fd_); }
