// The demo game program, a dice game: started by the hall with the comma-joined command line,
// it holds the running-game lock while it runs (the hall will not close while it is held),
// joins the table's game on the game server and lets the player roll when it is their turn.
//
// For tests and unattended runs: with TESSELAR_DEMO_AUTOPLAY=1 in the environment it rolls by
// itself as soon as its turn comes, and closes a moment after the game.
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <cstdio>

#include "games/demo/dice_game_controller.h"
#include "games/demo/dice_window.h"
#include "games/demo/game_command_line.h"
#include "games/demo/game_link.h"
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

    demo_game::DiceWindow window(*line, title);
    demo_game::GameLink link;
    const bool autoplay = qEnvironmentVariableIntValue("TESSELAR_DEMO_AUTOPLAY") == 1;
    // Prints what whoever started us may want to read (the tests do), then draws.
    struct ReportingView : demo_game::DiceView {
        demo_game::DiceWindow& window;
        bool reported = false;
        explicit ReportingView(demo_game::DiceWindow& w) : window(w) {}
        void render(const demo_game::DiceTableState& state) override {
            window.render(state);
            if (!state.over || reported) return;
            reported = true;
            std::printf("demo-game result=%s\n", state.status.toUtf8().constData());
            std::fflush(stdout);
        }
    } view(window);
    demo_game::DiceGameController game(*line, link, view);
    auto printLink = [](const char* text) {
        std::printf("demo-game link=%s\n", text);
        std::fflush(stdout);
    };
    QObject::connect(&link, &demo_game::GameLink::up, &window, [&] {
        printLink("已连接游戏服务器");
        game.linkUp();
    });
    QObject::connect(&link, &demo_game::GameLink::down, &window, [&] {
        printLink("无法连接游戏服务器");
        game.linkDown();
    });
    QObject::connect(&link, &demo_game::GameLink::arrived, &window, [&](const net::Packet& packet) {
        game.onPacket(packet);
        if (autoplay && game.state().canRoll) game.roll();
        if (autoplay && game.state().over) QTimer::singleShot(1500, &app, &QApplication::quit);
    });
    QObject::connect(&window, &demo_game::DiceWindow::rollPressed, &window, [&] { game.roll(); });
    QTimer countDown;
    QObject::connect(&countDown, &QTimer::timeout, &window, [&] { game.tick(); });
    countDown.start(1000);

    window.show();
    link.open(line->address, line->port);
    return app.exec();
}
