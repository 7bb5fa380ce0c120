// The demo game program: started by the hall with the comma-joined command line, it shows
// what it was given, holds the running-game lock while it runs (the hall will not close while
// it is held) and connects back to the game server.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "games/demo/demo_window.h"
#include "games/demo/game_command_line.h"
#include "games/demo/game_title.h"
#include "platform/running_game_lock.h"
#include "platform/version_marker_embed.h"

namespace {

// Holds the lock for the life of the process; the kernel drops it when we end, however.
int TakeRunningGameLock(const QString& ownPath, int32_t userNumber) {
    const std::string name = platform::RunningGameLockName(
        "\\" + QFileInfo(ownPath).fileName().toStdString(), userNumber);
    const std::string path = platform::RunningGameLockPath(name);
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return -1;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

}  // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    const auto line = demo_game::ParseGameCommandLine(app.arguments().mid(1));
    if (!line) {
        std::fprintf(stderr,
                     "usage: demo-game address,port,user,name,face,room,table,seat,"
                     "parameter,value,chatport[,roomkind]\n");
        return 2;
    }
    const QString ownPath = QApplication::applicationFilePath();
    if (TakeRunningGameLock(ownPath, line->userNumber) < 0) {
        std::fprintf(stderr, "demo-game: this game already runs for user %d\n", line->userNumber);
        return 3;
    }
    const QString text =
        demo_game::GameText(ownPath, demo_game::HallFolderCandidates(ownPath, QDir::currentPath()));
    const QString title = demo_game::WindowTitle(text, line->name, line->userNumber);
    std::printf("demo-game title=%s\n", title.toUtf8().constData());
    std::fflush(stdout);

    demo_game::DemoWindow window(*line, title);
    window.show();
    return app.exec();
}
