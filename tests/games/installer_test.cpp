// The installers as the hall runs them: in the hall folder, from the served downexe folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTemporaryDir>

#include "formats/gamelist_format.h"
#include "hall/lobby/logic/program_launcher.h"
#include "platform/running_game_lock.h"

using namespace hall::lobby;

namespace {

// Records every question and message and answers no to each, so an offer never starts a download.
struct NoDialogs : ProgramDialogs {
    QStringList asked;
    // The comma expression appends the text and then returns false.
    bool askYesNo(const QString& t) override { return asked << t, false; }
    bool askOkCancel(const QString& t) override { return asked << t, false; }
    bool askNotice(const QString& t) override { return asked << t, false; }
    void showInformation(const QString& t) override { asked << t; }
    void runDownload(const QString&, const QString&, const QString&) override {}
    void openUrl(const QString&) override {}
};

// The demo list as the centre serves it, written into the hall folder as the lobby caches it.
std::optional<gamelist::GameList> WriteDemoList(const QString& hall) {
    // GAMELIST_WRITER turns GAMELIST_SOURCE into the hall's list file. If the tool fails or the
    // file cannot be opened, the result is nullopt; otherwise it is whatever ReadGameList returns.
    const QString file = hall + QStringLiteral("/XMLINIT.CFG");
    if (QProcess::execute(QStringLiteral(GAMELIST_WRITER),
                          {QStringLiteral(GAMELIST_SOURCE), file}) != 0)
        return std::nullopt;
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = f.readAll();
    return gamelist::ReadGameList(std::string_view(bytes.constData(), bytes.size()));
}

// Runs the installer script with the hall as the working folder, so the script installs relative
// to it. Success needs the script to end within 30 seconds, exit normally and return code 0.
bool RunInstaller(const QString& installer, const QString& hall) {
    QProcess p;
    p.setWorkingDirectory(hall);
    p.start(QStringLiteral("/bin/sh"), {QStringLiteral(INSTALLER_DIR) + u'/' + installer});
    return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

// Polls the condition while handling Qt events in slices of up to 20 ms, and returns false once
// timeoutMs has passed.
bool Spin(const std::function<bool()>& condition, int timeoutMs = 15000) {
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

}  // namespace

// Installs every listed game into one hall folder. Each game must be missing before its installer
// runs, then installed and current for every server of that game.
TEST(Installer, EveryGameInstallsCurrentAndAnOlderProgramAsksForTheUpdate) {
    QTemporaryDir hall;
    const auto list = WriteDemoList(hall.path());
    ASSERT_TRUE(list);
    NoDialogs dialogs;
    ProgramEnvironment env;
    env.currentFolder = hall.path();
    ProgramLauncher launcher(dialogs, env);
    ASSERT_FALSE(list->games.empty());
    for (const auto& game : list->games) {
        SCOPED_TRACE(game.installer);
        EXPECT_FALSE(launcher.isInstalled(game));
        ASSERT_TRUE(RunInstaller(QString::fromStdString(game.installer), hall.path()));
        EXPECT_TRUE(launcher.isInstalled(game));
        for (const auto& server : list->servers) {
            if (server.gameId != game.id) continue;
            EXPECT_TRUE(launcher.isCurrent(game, server.version)) << server.version;
        }
    }
    // Nothing but the programs (and the list) is left in the hall folder: no partial files.
    QStringList files;
    // Collects every file under the hall as a sorted relative path, so any leftover file fails the
    // comparison.
    for (QDirIterator it(hall.path(), QDir::Files, QDirIterator::Subdirectories); it.hasNext();)
        files << QDir(hall.path()).relativeFilePath(it.next());
    files.sort();
    // Each game's replay player lies beside its program.
    EXPECT_EQ(files,
              (QStringList{QStringLiteral("XMLINIT.CFG"), QStringLiteral("games/ddz/ddz"),
                           QStringLiteral("games/ddz/dice-replay"),
                           QStringLiteral("games/sj/dice-replay"), QStringLiteral("games/sj/sj"),
                           QStringLiteral("games/tq/dice-replay"), QStringLiteral("games/tq/tq"),
                           QStringLiteral("games/xq/dice-replay"), QStringLiteral("games/xq/xq")}));

    // An older build of the program: the servers that name a version ask for the update.
    const gamelist::GameEntry& ddz = list->games[0];
    // Overwrites ddz with a small file carrying the product-version marker 1,69,0,0. That is older
    // than 1,70,0,1, so the program is not current; against 0,0,0,0 it still counts as current.
    QFile older(hall.path() + QStringLiteral("/games/ddz/ddz"));
    ASSERT_TRUE(older.open(QIODevice::WriteOnly | QIODevice::Truncate));
    older.write(QByteArray("program", 7) + '\0' + "TSLR-PRODUCT-VERSION:1,69,0,0" + '\0');
    older.close();
    EXPECT_FALSE(launcher.isCurrent(ddz, "1,70,0,1"));
    EXPECT_TRUE(launcher.isCurrent(ddz, "0,0,0,0"));
    // Exactly one question is asked; NoDialogs declines it, so nothing is downloaded.
    launcher.offerUpdate(ddz);
    EXPECT_EQ(dialogs.asked, QStringList{QStringLiteral("斗地主有新版本，需要升级。下载吗？")});
}

TEST(Installer, InstalledDemoGameTitlesItsWindowHoldsTheLockAndConnectsBack) {
    QTemporaryDir hall, runtime;
    ASSERT_TRUE(WriteDemoList(hall.path()));
    ASSERT_TRUE(RunInstaller(QStringLiteral("ddz_setup.run"), hall.path()));
    // This process sets XDG_RUNTIME_DIR before systemEnvironment is read, so the game and the lock
    // checks here use the same folder.
    qputenv("XDG_RUNTIME_DIR", runtime.path().toUtf8());  // the game inherits it
    QTcpServer gameServer;
    ASSERT_TRUE(gameServer.listen(QHostAddress::LocalHost));

    // The lock name is the program's file name in upper case followed by the user number.
    const std::string lockName = platform::RunningGameLockName("\\games\\ddz\\ddz", 100042);
    EXPECT_EQ(lockName, "DDZ100042");
    EXPECT_FALSE(platform::RunningGameLockHeld(lockName));

    QProcess game;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    game.setProcessEnvironment(environment);
    game.setWorkingDirectory(hall.path());  // the hall starts games in its own folder
    // A twelve-field line whose port is the local server's, so an incoming connection shows that
    // the game read its command line.
    game.start(hall.path() + QStringLiteral("/games/ddz/ddz"),
               {QStringLiteral("127.0.0.1,%1,100042,玩家甲,3,1,8,2,10,1,5100,0")
                    .arg(gameServer.serverPort())});
    QByteArray out;
    // Output is gathered until the title line has been seen together with a newline.
    ASSERT_TRUE(Spin([&] {
        out += game.readAllStandardOutput();
        return out.contains("title=") && out.contains('\n');
    }));
    EXPECT_TRUE(out.contains("title=Morvala斗地主 - 玩家甲 (100042)\n")) << out.constData();
    EXPECT_TRUE(Spin([&] { return gameServer.hasPendingConnections(); }));
    EXPECT_TRUE(platform::RunningGameLockHeld(lockName));

    // Once the game has been killed, its lock is no longer held.
    game.kill();
    game.waitForFinished(5000);
    EXPECT_FALSE(platform::RunningGameLockHeld(lockName));
}

// Given a game folder in backslash form, the replay installer puts dice-replay there, byte for
// byte the same as ddz_setup.run installs. It refuses to run without a folder or with a folder
// that leads out of the hall.
TEST(Installer, ReplayPlayerAloneGoesIntoTheGivenGameFolderOnly) {
    QTemporaryDir hall;
    auto run = [&](const QStringList& args) {
        QProcess p;
        p.setWorkingDirectory(hall.path());
        p.start(QStringLiteral("/bin/sh"),
                QStringList{QStringLiteral(INSTALLER_DIR "/dice_replay_setup.run")} + args);
        return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit &&
               p.exitCode() == 0;
    };
    ASSERT_TRUE(run({QStringLiteral("games\\ddz")}));
    const QFileInfo player(hall.path() + QStringLiteral("/games/ddz/dice-replay"));
    EXPECT_TRUE(player.isExecutable());
    // The same bytes as the installed game's installer puts there.
    QTemporaryDir other;
    ASSERT_TRUE(RunInstaller(QStringLiteral("ddz_setup.run"), other.path()));
    QFile a(player.filePath()), b(other.path() + QStringLiteral("/games/ddz/dice-replay"));
    ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    EXPECT_EQ(a.readAll(), b.readAll());
    EXPECT_GT(a.size(), 0);
    for (const QStringList& bad : {QStringList{}, QStringList{QStringLiteral("../out")},
                                   QStringList{QStringLiteral("games/../../out")}})
        EXPECT_FALSE(run(bad)) << bad.join(' ').toStdString();
}

// The extension is cut only after the last backslash, the name is upper-cased and the number is
// appended.
TEST(Installer, RunningGameLockNames) {
    const std::pair<std::string, std::string> cases[] = {
        {"\\games\\ddz\\ddz.exe", "DDZ7"},
        {"\\games\\ddz\\ddz", "DDZ7"},  // no '.': the whole file name
        {"\\games.v2\\xq\\xq", "XQ7"},  // a '.' before the last '\' is not the extension
        {"tq.run", "TQ7"},
    };
    for (const auto& [path, name] : cases)
        EXPECT_EQ(platform::RunningGameLockName(path, 7), name) << path;
}
