#pragma once
// Installing, updating and starting programs: the game programs, the tree's program entries
// and the service centre. The questions and the download dialog are behind ProgramDialogs, so
// the rules run without a display.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

#include "hall/lobby/logic/lobby_ports.h"
#include "hall/lobby/logic/program_rules.h"

namespace hall::lobby {

// What the launcher asks of the widgets.
class ProgramDialogs {
  public:
    virtual ~ProgramDialogs() = default;
    // Yes/No, question icon, title "提示"; true on Yes.
    virtual bool askYesNo(const QString& text) = 0;
    // OK/Cancel, exclamation icon, title "提示"; true on OK.
    virtual bool askOkCancel(const QString& text) = 0;
    // The hall's notice dialog with OK and Cancel, no count-down; true on OK.
    virtual bool askNotice(const QString& text) = 0;
    // An information box.
    virtual void showInformation(const QString& text) = 0;
    // The modal download dialog for host + "/downexe/" + fileName into folder; it starts the
    // finished installer itself. Returns when the dialog closes.
    virtual void runDownload(const QString& host, const QString& fileName,
                             const QString& folder) = 0;
    // Opens a web address in the browser.
    virtual void openUrl(const QString& url) = 0;
};

// Everything else the launcher reads or calls, replaceable in tests.
struct ProgramEnvironment {
    std::function<const gamelist::GameList&()> gameList;
    std::function<LaunchSession()> session;
    // Empty: the running program's folder and the current folder at the time of the call.
    QString programFolder, currentFolder;
    // The hall's web server; the service centre is given it so that both use the same centre.
    QString webBase;
    std::function<bool(const QString& program, const QStringList& args)> start;
    std::function<bool(const QString& program, const QStringList& args, const QByteArray& input)>
        startWithInput;
    std::function<bool(const QString& host, const QString& path, const QString& folder)>
        fetchByName;
    std::function<std::optional<ProductVersion>(const QString& file)> readVersion;
};

// The service centre reads its eleven fields from standard input when given this argument.
inline const QString kFieldsOnStdinArgument = QStringLiteral("--fields-on-stdin");
// Followed by the hall's web base: the service centre's pages come from the same server.
inline const QString kWebBaseArgument = QStringLiteral("--web-base");
// The service centre's program on the download server.
inline const QString kServiceCentreDownloadPath = QStringLiteral("/downexe/coffrex");
inline constexpr int kServiceCentreProgramId = 9;

class ProgramLauncher : public ProgramPort {
  public:
    // Unset members of env get the real implementations.
    ProgramLauncher(ProgramDialogs& dialogs, ProgramEnvironment env);

    bool isInstalled(const gamelist::GameEntry& game) const override;
    bool isCurrent(const gamelist::GameEntry& game, const std::string& versionText) const override;
    void offerInstall(const gamelist::GameEntry& game, bool ask) override;
    void offerUpdate(const gamelist::GameEntry& game) override;
    void openProgramEntry(const gamelist::ProgramEntry& program) override;
    void startGame(const GameStart& start) override;
    void startServiceCentre(int page) override;

  private:
    QString programFolder() const;
    QString currentFolder() const;
    // fromTree: the tree's question, and the start happens whether or not the user updates.
    void runServiceCentre(const gamelist::ProgramEntry& program, int page, bool fromTree);

    ProgramDialogs& dialogs_;
    ProgramEnvironment env_;
};

}  // namespace hall::lobby
