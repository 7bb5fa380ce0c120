// The whole install path as the hall takes it: the offer, the download from the web server,
// the installer started when the download finishes, and the game then installed and current.
#include <gtest/gtest.h>
#include <httplib.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <thread>

#include "hall/download/logic/download_controller.h"
#include "hall/lobby/logic/program_launcher.h"
#include "platform/program_start.h"

using namespace hall::lobby;

namespace {

bool Spin(const std::function<bool()>& condition, int timeoutMs = 20000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Answers yes and runs the download as the dialog would, without widgets.
struct HeadlessDialogs : ProgramDialogs, hall::download::DownloadView {
    QStringList statuses;
    bool closed = false;
    bool askYesNo(const QString&) override { return true; }
    bool askOkCancel(const QString&) override { return true; }
    bool askNotice(const QString&) override { return true; }
    void showInformation(const QString&) override {}
    void openUrl(const QString&) override {}
    void runDownload(const QString& host, const QString& name, const QString& folder) override {
        hall::download::DownloadController controller(
            *this, {host, name, folder},
            [](const QString& file) { return ShellStartProgram(file, {}); });
        controller.start();
        Spin([this] { return closed; });
    }
    void showStatus(const QString& text) override { statuses << text; }
    void showFigures(const hall::download::DownloadFigures&) override {}
    void setStartVisible(bool) override {}
    void setRunningLook(bool) override {}
    void closeDialog() override { closed = true; }
};

// The built installers under /downexe/, as the centre serves them.
struct ServedInstallers {
    httplib::Server web;
    std::thread serving;
    int port = 0;
    ServedInstallers() {
        web.set_mount_point("/downexe", INSTALLER_DIR);
        port = web.bind_to_any_port("127.0.0.1");
        serving = std::thread([this] { web.listen_after_bind(); });
    }
    ~ServedInstallers() {
        web.stop();
        serving.join();
    }
};

// Makes `folder` current for the scope: the hall runs in its own folder.
struct InFolder {
    QString previous = QDir::currentPath();
    explicit InFolder(const QString& folder) { QDir::setCurrent(folder); }
    ~InFolder() { QDir::setCurrent(previous); }
};

}  // namespace

TEST(InstallChain, OfferDownloadsAndRunsTheInstallerInTheHallFolder) {
    ServedInstallers served;
    const int port = served.port;
    QTemporaryDir hall;
    InFolder inHall(hall.path());
    HeadlessDialogs dialogs;
    ProgramEnvironment env;
    env.session = [port] {
        LaunchSession s;
        s.downloadHost = QStringLiteral("http://127.0.0.1:%1").arg(port);
        return s;
    };
    ProgramLauncher launcher(dialogs, env);
    gamelist::GameEntry game;
    game.name = "中国跳棋";
    game.installer = "tq_setup.run";
    game.programPath = "\\games\\tq\\tq";

    EXPECT_FALSE(launcher.isInstalled(game));
    launcher.offerInstall(game, true);
    EXPECT_EQ(dialogs.statuses.last(), QStringLiteral("下载完成!"));
    // The hall does not wait for the installer; it finishes on its own.
    EXPECT_TRUE(Spin([&] { return launcher.isInstalled(game); }));
    EXPECT_TRUE(launcher.isCurrent(game, "1,70,0,1"));
    EXPECT_TRUE(QFileInfo::exists(hall.path() + QStringLiteral("/download/tq_setup.run")));
}
