/*
 * Writes the new content to a uniquely named temporary file in the target's folder, sets its
 * permissions, flushes it and renames it over the target, then syncs the folder. Any failure
 * before the rename deletes the temporary file and leaves the target as it was.
 */
#include "platform/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFile>
#include <QFileInfo>
#include <cerrno>

namespace {

bool WriteAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        // write may accept fewer bytes than asked, so the loop resumes where it stopped and
        // retries when interrupted by EINTR.
        const ssize_t n = ::write(fd, data, static_cast<size_t>(size));
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= n;
    }
    return true;
}

// Makes the rename itself durable; failure here does not undo the new content.
void SyncFolder(const QByteArray& folder) {
    int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool ReplaceFileAtomically(const QString& path, QByteArrayView bytes, unsigned mode) {
    const QFileInfo info(path);
    // Using the absolute path puts the temporary file in the target's folder, and rename only
    // replaces atomically within one file system.
    const QByteArray target = QFile::encodeName(info.absoluteFilePath());
    // mkstemp creates the file owner-only and with a name no one else holds.
    QByteArray temp = target + ".XXXXXX";
    // mkostemp overwrites the six X characters in `temp` in place, so afterwards `temp` holds the
    // real file name that rename and unlink use.
    int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) return false;
    // && stops at the first failing step, but the close below still runs in every case.
    const bool written = ::fchmod(fd, static_cast<mode_t>(mode)) == 0 &&
                         WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!written || !closed || ::rename(temp.constData(), target.constData()) != 0) {
        ::unlink(temp.constData());
        return false;
    }
    SyncFolder(QFile::encodeName(info.absolutePath()));
    return true;
}
