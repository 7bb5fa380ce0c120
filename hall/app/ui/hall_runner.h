#pragma once
// The hall's application object: owns the connection state and the session values, runs the
// start-up sequence with the real services and windows, and shuts the links down at exit.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>

#include "hall/app/logic/hall_state.h"
#include "hall/app/logic/net_login_exchange.h"
#include "hall/app/logic/off_thread_wait.h"
#include "hall/app/logic/qt_link_observer.h"
#include "hall/app/logic/startup_sequence.h"
#include "hall/frame/logic/session_frame_links.h"
#include "hall/frame/ui/main_frame.h"
#include "hall/lobby/logic/game_catalogue.h"
#include "hall/lobby/logic/program_launcher.h"
#include "hall/shell/ui/notice_dialog.h"
#include "hall/shell/ui/picture_lists.h"
#include "net/net_session.h"
#include "platform/instance_lock.h"

namespace hall::app {

class StartupWindow;
}  // namespace hall::app
namespace hall::chat {
class HallChat;
class ChatPane;
}  // namespace hall::chat
namespace hall::account {
class HallAccountSession;
}  // namespace hall::account
namespace hall::lobby {
class LobbyPane;
class ProgramWidgetDialogs;
}  // namespace hall::lobby
namespace hall::room {
class RoomPane;
}  // namespace hall::room
namespace hall::replay {
class ReplayPanel;
}  // namespace hall::replay
namespace hall::app {

struct HallOptions {
    QString programFolder;  // ends in "/": the program, client.cfg, TabBack/, XML*.cfg
    QString currentFolder;  // no trailing "/": Dirconfig.ini, NoTalk.ini, LogPic/
    QString webBase;        // the centre's web server, no trailing slash
    bool webView = true;    // the login dialog's advertising page
    NoticeHooks notices;    // how the dialogs' notices are answered (tests answer them)
    // Where boxes go; empty: message boxes on screen. Tests collect them instead.
    std::function<void(const QString&, login::MessageIcon)> messageSink;
};

class HallRunner : public QObject, private StartupSteps {
    Q_OBJECT
  public:
    explicit HallRunner(HallOptions options, QObject* parent = nullptr);
    ~HallRunner() override;  // Shutdown()

    // The start-up sequence; false ends the process without a main window.
    bool start();
    // Ends the links (called once the event loop has ended, and by the destructor).
    void shutdown();

    const HallState& state() const { return state_; }
    frame::MainFrame* mainWindow() const { return mainWindow_.get(); }
    net::NetSession& netSession() { return session_; }
    // The lobby once the main window is shown (null before).
    lobby::LobbyPane* lobbyPane() const { return lobbyPane_; }
    // The chat once the main window is shown (null before).
    chat::HallChat* chat() const { return chat_.get(); }
    // The room once the first room was entered (null before).
    room::RoomPane* roomPane() const { return roomPane_; }
    const lobby::GameCatalogue& catalogue() const { return catalogue_; }

  private:
    // StartupSteps
    bool acquireSingleInstance() override;
    void clearRoom() override;
    bool isConnected() override;
    void showConnecting(bool shown) override;
    FetchResult fetchVersionFile() override;
    ProductVersion ownVersion() override;
    bool startUpdater() override;
    QString hallDownloadPage() override;
    void refreshDirConfig() override;
    void loadPictures() override;
    void loadRememberedLogins() override;
    void resetSession() override;
    bool runLoginDialog() override;
    ThreadStart startGameThreads() override;
    QString saveLogins() override;
    void ensureNoTalk(const QString& account) override;
    void showMainWindow() override;
    void showMessage(const QString& text, login::MessageIcon icon) override;

    void gameLinkLost();
    void chatLinkLost();
    // Where the lobby joins the main frame: its pane and its LobbyControl.
    void plugLobby(frame::MainFrame& frame);
    // The chat pane in the frame, its system lines, and the room it follows.
    void plugChat(frame::MainFrame& frame);
    // The room's panes, made at the first room entry.
    frame::RoomPanes makeRoom();
    void joinRoomToChat(room::RoomPane& pane);
    // The account dialogs from the title bar's menu and the room's toolbar.
    void plugAccount(frame::MainFrame& frame);
    void openExchange();

    HallOptions options_;
    net::NetSession session_;
    HallState state_;
    NetLoginExchange exchange_;
    QtLinkObserver linkObserver_;
    std::unique_ptr<InstanceLock> instance_;  // held for the life of the process
    TabBackPictureLists pictures_;
    SavedLogin accepted_;
    std::unique_ptr<StartupWindow> startupWindow_;
    OffThreadWait fetchWait_;  // the start-up fetches, waited for with the window alive
    frame::SessionFrameLinks frameLinks_{session_};
    // One game list for the lobby and the launcher; both outlive the main window.
    lobby::GameCatalogue catalogue_;
    std::unique_ptr<lobby::ProgramWidgetDialogs> programDialogs_;
    std::unique_ptr<lobby::ProgramLauncher> launcher_;
    // Outlives the main window, whose chat pane and private windows use it.
    std::unique_ptr<chat::HallChat> chat_;
    std::unique_ptr<account::HallAccountSession> accountSession_;
    std::unique_ptr<frame::MainFrame> mainWindow_;
    chat::ChatPane* chatPane_ = nullptr;         // owned by the main window
    replay::ReplayPanel* replayPanel_ = nullptr;  // owned by the lobby pane
    lobby::LobbyPane* lobbyPane_ = nullptr;  // owned by the main window
    room::RoomPane* roomPane_ = nullptr;     // owned by the main window once made
    bool shutDown_ = false;
};

}  // namespace hall::app
