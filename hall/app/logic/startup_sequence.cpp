/*
 * Drives the start-up steps in order and stops at the first failure, mostly after showing its
 * message; every early return leaves the process without a main window. The connecting window is
 * hidden on every path that leaves after it was shown.
 */
#include "hall/app/logic/startup_sequence.h"

#include "hall/shell/logic/version_rule.h"

namespace hall::app {

using login::MessageIcon;

bool RunStartup(StartupSteps& steps) {
    // Checked first, so a second hall shows its message before touching room state or the network.
    if (!steps.acquireSingleInstance()) {
        steps.showMessage(QStringLiteral("对不起，您已经有一个游戏大厅在运行!"),
                          MessageIcon::Error);
        return false;
    }
    steps.clearRoom();
    const QString networkError = QStringLiteral("Internet网络连接错误，请检查你的网络设置。");
    if (!steps.isConnected()) {
        steps.showMessage(networkError, MessageIcon::Error);
        return false;
    }
    steps.showConnecting(true);
    const FetchResult versionFile = steps.fetchVersionFile();
    if (versionFile.outcome == FetchOutcome::NetworkError) {
        steps.showConnecting(false);
        steps.showMessage(networkError, MessageIcon::Error);
        return false;
    }
    // A file the server cannot hand out (an HTTP error) or that does not hold four numbers
    // forces nothing, as 0,0,0,0 does: one lost file must not keep every player out.
    const std::optional<ProductVersion> fileVersion =
        versionFile.outcome == FetchOutcome::Ok ? ParseVersionLine(versionFile.body) : std::nullopt;
    // An update is forced only when the file parsed and HallNeedsUpdate says so; otherwise
    // start-up goes on.
    if (fileVersion && HallNeedsUpdate(*fileVersion, steps.ownVersion())) {
        steps.showConnecting(false);
        steps.showMessage(QStringLiteral("Morvala游戏中心大厅有新版本，请下载并重新安装。"),
                          MessageIcon::Information);
        // If the updater cannot be started, the download page is named instead; start-up ends
        // either way.
        if (!steps.startUpdater()) {
            steps.showMessage(QStringLiteral("没有找到大厅升级程序，请到游戏中心下载新版本：\n") +
                                  steps.hallDownloadPage(),
                              MessageIcon::Information);
        }
        return false;
    }
    steps.refreshDirConfig();
    steps.showConnecting(false);
    steps.loadPictures();
    steps.loadRememberedLogins();
    steps.resetSession();
    if (!steps.runLoginDialog()) return false;
    // Logins are saved and the main window shown only once both game threads run.
    switch (steps.startGameThreads()) {
        case ThreadStart::ReceiveFailed:
            steps.showMessage(QStringLiteral("不能建立接收线程!"), MessageIcon::Warning);
            return false;
        case ThreadStart::SendFailed:
            steps.showMessage(QStringLiteral("不能建立发送线程!"), MessageIcon::Warning);
            return false;
        case ThreadStart::Started:
            break;
    }
    const QString account = steps.saveLogins();
    steps.ensureNoTalk(account);
    steps.showMainWindow();
    return true;
}

}  // namespace hall::app
