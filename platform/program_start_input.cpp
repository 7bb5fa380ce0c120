#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <cerrno>
#include <vector>

#include "platform/paths.h"
#include "platform/program_start.h"

namespace {

// Far below a Linux pipe's capacity, so the whole input is written before the program runs.
constexpr qsizetype kMaxInput = 16 * 1024;

bool WriteAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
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

}  // namespace

bool StartProgramWithInput(const QString& program, const QStringList& args,
                           const QByteArray& input) {
    const QByteArray path = QFile::encodeName(LocalPath(program));
    if (path.isEmpty() || input.size() > kMaxInput) return false;
    // Everything the child needs is prepared before fork: after it only async-signal-safe
    // calls are allowed.
    std::vector<QByteArray> argStore{path};
    for (const QString& a : args) argStore.push_back(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& a : argStore) argv.push_back(a.data());
    argv.push_back(nullptr);
    const QByteArray folder = QFile::encodeName(QDir::currentPath());

    int inputPipe[2], statusPipe[2];
    if (::pipe2(inputPipe, O_CLOEXEC) != 0) return false;
    if (::pipe2(statusPipe, O_CLOEXEC) != 0) {
        ::close(inputPipe[0]);
        ::close(inputPipe[1]);
        return false;
    }
    // Written while we still hold the read end: no SIGPIPE however early the program quits.
    if (!WriteAll(inputPipe[1], input.constData(), input.size())) {
        for (int fd : {inputPipe[0], inputPipe[1], statusPipe[0], statusPipe[1]}) ::close(fd);
        return false;
    }
    // Double fork: the program is re-parented to init, so we never leave a zombie behind.
    const pid_t middle = ::fork();
    if (middle == 0) {
        ::setsid();
        const pid_t program = ::fork();
        if (program == 0) {
            ::dup2(inputPipe[0], STDIN_FILENO);  // dup2 clears close-on-exec on fd 0
            if (::chdir(folder.constData()) == 0) ::execv(argv[0], argv.data());
            const int error = errno;
            (void)!::write(statusPipe[1], &error, sizeof error);
            ::_exit(127);
        }
        ::_exit(program > 0 ? 0 : 1);
    }
    ::close(inputPipe[0]);
    ::close(inputPipe[1]);  // the program sees the end of its input
    ::close(statusPipe[1]);
    bool started = false;
    if (middle > 0) {
        int status = 0;
        while (::waitpid(middle, &status, 0) < 0 && errno == EINTR) {
        }
        // The status pipe closes without data when exec succeeded (close-on-exec).
        int error = 0;
        ssize_t n;
        while ((n = ::read(statusPipe[0], &error, sizeof error)) < 0 && errno == EINTR) {
        }
        started = n == 0 && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    ::close(statusPipe[0]);
    return started;
}
