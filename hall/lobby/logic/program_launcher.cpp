/*
 * Serves the program port from the local file system: whether a game program is installed and
 * current, install and update downloads, opening program entries, starting the service centre, and
 * starting games from start messages. Every outside effect goes through ProgramDialogs or
 * ProgramEnvironment's callables. The constructor fills any unset callable with the platform
 * default. Folders come from the environment unless they are empty, then from the shell's folder
 * functions.
 */
#include "hall/lobby/logic/program_launcher.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "hall/download/logic/fetch_by_name.h"
#include "hall/shell/logic/folders.h"
#include "platform/paths.h"
#include "platform/program_start.h"

namespace hall::lobby {

namespace {

QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

ProgramLauncher::ProgramLauncher(ProgramDialogs& dialogs, ProgramEnvironment env)
    : dialogs_(dialogs), env_(std::move(env)) {
    // Callables supplied by the caller, such as test fakes, are kept; only the empty ones are
    // replaced.
    if (!env_.start) env_.start = &ShellStartProgram;
    if (!env_.startWithInput) env_.startWithInput = &StartProgramWithInput;
    if (!env_.fetchByName) env_.fetchByName = &download::FetchByName;
    if (!env_.readVersion) env_.readVersion = &ReadProductVersion;
}

QString ProgramLauncher::programFolder() const {
    return env_.programFolder.isEmpty() ? ProgramFolder() : env_.programFolder;
}

QString ProgramLauncher::currentFolder() const {
    return env_.currentFolder.isEmpty() ? CurrentFolder() : env_.currentFolder;
}

bool ProgramLauncher::isInstalled(const gamelist::GameEntry& game) const {
    // A directory of that name does not count; only a regular file means installed.
    return QFileInfo(GameProgramFile(currentFolder(), game)).isFile();
}

bool ProgramLauncher::isCurrent(const gamelist::GameEntry& game,
                                const std::string& versionText) const {
    return VersionIsCurrent(versionText, env_.readVersion(GameProgramFile(currentFolder(), game)));
}

void ProgramLauncher::offerInstall(const gamelist::GameEntry& game, bool ask) {
    // With ask false (the menu or a confirmed update) the question is skipped; an empty installer
    // means there is nothing to fetch.
    if (ask && !dialogs_.askYesNo(InstallQuestion(Text(game.name)))) return;
    if (game.installer.empty()) return;
    dialogs_.runDownload(env_.session().downloadHost, Text(game.installer),
                         currentFolder() + QStringLiteral("/download"));
}

void ProgramLauncher::offerUpdate(const gamelist::GameEntry& game) {
    if (dialogs_.askOkCancel(UpdateQuestion(Text(game.name)))) offerInstall(game, false);
}

void ProgramLauncher::openProgramEntry(const gamelist::ProgramEntry& program) {
    const QString target = Text(program.target);
    switch (program.kind) {
        case gamelist::kProgramWithCredentials: {
            const LaunchSession s = env_.session();
            // Targets are relative to the current folder, and are cleaned and made local before
            // the start.
            env_.start(QDir::cleanPath(LocalPath(currentFolder() + u'/' + target)),
                       {s.accountName + u',' + s.password});
            break;
        }
        case gamelist::kProgramOpen:
            // A target containing "://" opens as a URL; any other target starts as a local file
            // with no arguments.
            if (target.contains(QStringLiteral("://")))
                dialogs_.openUrl(target);
            else
                env_.start(QDir::cleanPath(LocalPath(currentFolder() + u'/' + target)), {});
            break;
        case gamelist::kProgramServiceCentre:
            runServiceCentre(program, 1, true);
            break;
        default:  // kinds 1 and 2 are pages the lobby shows itself
            break;
    }
}

void ProgramLauncher::startServiceCentre(int page) {
    for (const auto& program : env_.gameList().programs) {
        // Only the first entry with the service-centre id is considered; if its kind differs,
        // nothing starts.
        if (program.id != kServiceCentreProgramId) continue;
        if (program.kind == gamelist::kProgramServiceCentre) runServiceCentre(program, page, false);
        return;
    }
}

void ProgramLauncher::runServiceCentre(const gamelist::ProgramEntry& program, int page,
                                       bool fromTree) {
    const QString file = ServiceCentreFile(programFolder(), program.target);
    const QString versionFile = ServiceCentreVersionFile(currentFolder(), program.target);
    const LaunchSession session = env_.session();
    if (!VersionIsCurrent(program.version, env_.readVersion(versionFile))) {
        // Started from the tree, an outdated version asks an OK/Cancel question; otherwise it
        // shows a notice.
        const bool update = fromTree ? dialogs_.askOkCancel(kServiceUpdateQuestion)
                                     : dialogs_.askNotice(kServiceUpdateNotice);
        // Declining from the tree still starts the old program; declining elsewhere cancels the
        // start.
        if (!update && !fromTree) return;
        // A failed download is silent and leaves the old program in place.
        if (update &&
            env_.fetchByName(session.downloadHost, kServiceCentreDownloadPath, currentFolder())) {
            const QString fetched =
                currentFolder() + u'/' + download::UrlFileName(kServiceCentreDownloadPath);
            // The owner gets execute permission on the fetched file so that it can be started.
            QFile::setPermissions(fetched, QFile::permissions(fetched) | QFileDevice::ExeOwner);
        }
    }
    // The fields hold the password: they go to the program's standard input, never into its
    // argument list where any local user could read them.
    QStringList arguments{kFieldsOnStdinArgument};
    // The web-base argument pair is added only when a web base is set.
    if (!env_.webBase.isEmpty()) arguments << kWebBaseArgument << env_.webBase;
    env_.startWithInput(file, arguments, (ServiceCentreFields(session, page) + u'\n').toUtf8());
}

void ProgramLauncher::startGame(const GameStart& start) {
    const GameLaunchPlan plan =
        PlanGameStart(env_.gameList(), env_.session(), start, currentFolder());
    // A plan error is shown and nothing starts; a plan with neither an error nor a launch starts
    // nothing.
    if (!plan.error.isEmpty()) {
        dialogs_.showInformation(plan.error);
        return;
    }
    // A start that fails is not reported: the game program lies outside the hall.
    if (plan.launch) env_.start(plan.launch->program, {plan.launch->parameters});
}

}  // namespace hall::lobby
