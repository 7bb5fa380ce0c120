/*
 * Implements each start-up step for the real program and then assembles the main frame: the lobby
 * pane, chat and account dialogs are plugged in before the frame is shown, and the room panes are
 * made later through a factory the frame calls. Link losses reach the runner's thread through the
 * observer. Network fetches run through fetchWait_ so the connecting window keeps painting.
 * Shutdown stops the session first, then drops the windows, and chat last.
 */
#include "hall/app/ui/hall_runner.h"

#include <QFileInfo>
#include <QPushButton>

#include "hall/app/ui/startup_window.h"
#include "hall/account/logic/hall_account_session.h"
#include "hall/account/ui/account_dialogs.h"
#include "hall/chat/ui/chat_pane.h"
#include "hall/chat/ui/hall_chat.h"
#include "hall/lobby/logic/session_values.h"
#include "hall/lobby/ui/lobby_pane.h"
#include "hall/lobby/ui/program_dialogs.h"
#include "hall/login/ui/login_dialog.h"
#include "hall/replay/ui/replay_panel.h"
#include "hall/room/ui/room_pane.h"
#include "hall/room/ui/user_list_pane.h"
#include "hall/shell/logic/client_cfg.h"
#include "hall/shell/logic/dir_config.h"
#include "hall/shell/logic/hall_defaults.h"
#include "hall/shell/logic/hall_title.h"
#include "hall/shell/logic/log_pic.h"
#include "hall/shell/logic/no_talk.h"
#include "hall/shell/logic/xml_cache.h"
#include "hall/shell/ui/message_box.h"
#include "platform/adapters.h"
#include "platform/connectivity.h"
#include "platform/fetch.h"
#include "platform/shell_open.h"

namespace hall::app {

namespace {
// Each start-up fetch gives up after this long: a centre that accepts and never answers must
// not hold the start.
constexpr int kFetchTimeoutSeconds = 10;
}  // namespace

// The link observer posts its callbacks to this object, so gameLinkLost and chatLinkLost run on
// the runner's thread; exchange_ is built after session_, which it refers to.
HallRunner::HallRunner(HallOptions options, QObject* parent)
    : QObject(parent),
      options_(std::move(options)),
      exchange_(session_),
      linkObserver_(
          this, [this] { gameLinkLost(); }, [this] { chatLinkLost(); }) {}

HallRunner::~HallRunner() { shutdown(); }

bool HallRunner::start() { return RunStartup(*this); }

// Runs once, since the destructor and the end of the event loop may both call it. The raw pane
// pointers are cleared before the main window that owns them is destroyed, and the main window
// goes before chat because its chat pane and private windows use chat.
void HallRunner::shutdown() {
    if (shutDown_) return;
    shutDown_ = true;
    session_.Shutdown();
    session_.SetLinkObserver(nullptr);
    lobbyPane_ = nullptr;
    roomPane_ = nullptr;
    replayPanel_ = nullptr;
    mainWindow_.reset();
    chat_.reset();
}

bool HallRunner::acquireSingleInstance() {
    // A null lock means another process already holds the name, which RunStartup reports as a
    // second hall.
    instance_ = InstanceLock::TryAcquire(QStringLiteral("ZELQ_CLIENT"));
    return instance_ != nullptr;
}

// Both the hall state and the session start from game, server and room zero.
void HallRunner::clearRoom() {
    state_.currentGame = state_.currentServer = state_.currentRoom = 0;
    session_.SetLocation(0, 0);
}

bool HallRunner::isConnected() { return IsConnected(options_.webBase); }

void HallRunner::showConnecting(bool shown) {
    if (!shown) {
        startupWindow_.reset();
        return;
    }
    startupWindow_ = std::make_unique<StartupWindow>();
    startupWindow_->show();
}

FetchResult HallRunner::fetchVersionFile() {
    // The work holds the shared result too, so it can still write it after the wait ended early;
    // then the default FetchResult is returned. The body is capped at 64 bytes.
    auto result = std::make_shared<FetchResult>();
    const QString url = options_.webBase + QStringLiteral("/config/VersionGH.txt");
    fetchWait_.run([result, url] { *result = FetchBody(url, 64, kFetchTimeoutSeconds); });
    return *result;
}

ProductVersion HallRunner::ownVersion() { return OwnProductVersion(); }

bool HallRunner::startUpdater() {
    // programFolder ends in a slash, so the name appends directly. False when the file is absent
    // or the shell cannot start it.
    const QString updater = options_.programFolder + QStringLiteral("DownLoad.exe");
    return QFileInfo::exists(updater) && ShellStartProgram(updater, {QStringLiteral("0")});
}

QString HallRunner::hallDownloadPage() { return HallDownloadPage(options_.webBase); }

void HallRunner::refreshDirConfig() {
    // The work gets copies of the base and target, so it reads no member of the runner; the fetch
    // outcome is discarded.
    const QString base = options_.webBase;
    const QString target = options_.currentFolder + QStringLiteral("/Dirconfig.ini");
    fetchWait_.run([base, target] {
        FetchToFile(base, QStringLiteral("/config/Dirconfig.txt"), target, kFetchTimeoutSeconds);
    });
}

void HallRunner::loadPictures() { pictures_ = LoadTabBackPictureLists(options_.programFolder); }

void HallRunner::loadRememberedLogins() {
    state_.remembered.clear();
    LoadLogins(options_.programFolder + QStringLiteral("client.cfg"), state_.remembered);
}

void HallRunner::resetSession() {
    // The session takes its game port and user number from the state just reset, so both start
    // from the reset defaults.
    state_.resetForLogin(QString::fromLatin1(kDefaultLoginServer));
    session_.SetServerAddress(kDefaultLoginServer);
    session_.SetGamePort(state_.login.gamePort);
    session_.SetUserNumber(state_.login.userNumber);
}

bool HallRunner::runLoginDialog() {
    // currentFolder has no trailing slash, so one is added before file names.
    const QString currentFolder = options_.currentFolder + u'/';
    // Read here, after refreshDirConfig had its chance to replace the file; the dialog and later
    // panes use this copy in state_.
    state_.dirConfig =
        LoadDirConfig(currentFolder + QStringLiteral("Dirconfig.ini"), options_.webBase);
    const DirConfig& config = state_.dirConfig;

    login::LoginSettings settings;
    settings.servers = config.servers;
    settings.webBase = options_.webBase;
    settings.bannerLink = config.logUrl2;
    settings.defaultLoginServer = QString::fromLatin1(kDefaultLoginServer);

    const QString cfg = options_.programFolder + QStringLiteral("client.cfg");
    const QString programFolder = options_.programFolder;
    login::LoginServices services;
    services.adapterAddresses = [] { return AdapterAddressTexts(); };
    // Unlike saveLogins, which passes the accepted login, this rewrite passes an empty SavedLogin.
    services.rewriteLogins = [cfg](const QVector<SavedLogin>& newestFirst) {
        SaveLogins(cfg, newestFirst, SavedLogin{});
    };
    // Starts the companion only if its file exists; the start result is ignored.
    services.startCompanion = [programFolder] {
        const QString companion = programFolder + QStringLiteral("sysmorvala.exe");
        if (QFileInfo::exists(companion)) ShellStartProgram(companion, {});
    };
    services.deleteCachedGameLists = [programFolder] {
        return DeleteCachedGameLists(programFolder) == XmlCacheDeleteResult::Deleted;
    };

    login::LoginDialogOptions dialogOptions;
    dialogOptions.webView = options_.webView;
    dialogOptions.notices = options_.notices;
    // The banner file is set only when EnsureLogPic succeeds; otherwise the dialog gets none.
    if (EnsureLogPic(currentFolder, config.logPic, options_.webBase))
        dialogOptions.bannerFile = LogPicPath(currentFolder, config.logPic);
    dialogOptions.faces = pictures_.faces;

    login::LoginDialog dialog(exchange_, state_.login, settings, services, state_.remembered,
                              dialogOptions);
    // Any result other than Accepted ends start-up with no session values copied.
    if (dialog.exec() != QDialog::Accepted) return false;
    accepted_ = dialog.controller().acceptedLogin();
    // The dialog's list, so that records cleared there stay cleared.
    state_.remembered = dialog.controller().rememberedInFileOrder();
    // The dialog filled state_.login; the session needs its user number and chat port before the
    // game threads start.
    session_.SetUserNumber(state_.login.userNumber);
    session_.SetChatPort(state_.login.chatPort);
    return true;
}

ThreadStart HallRunner::startGameThreads() {
    // The observer is set before the threads start, so a loss they report once running is not
    // missed.
    session_.SetLinkObserver(&linkObserver_);
    switch (session_.StartGameThreads()) {
        case net::LinkResult::kOk:
            return ThreadStart::Started;
        case net::LinkResult::kSendThreadFailed:
            return ThreadStart::SendFailed;
        // Every other LinkResult, not only a receive failure, is reported as ReceiveFailed.
        default:
            return ThreadStart::ReceiveFailed;
    }
}

QString HallRunner::saveLogins() {
    // Writes the remembered list together with the login just accepted, then hands the account
    // name to ensureNoTalk.
    SaveLogins(options_.programFolder + QStringLiteral("client.cfg"), state_.remembered, accepted_);
    return state_.login.accountName;
}

void HallRunner::ensureNoTalk(const QString& account) {
    EnsureNoTalkFile(options_.currentFolder + QStringLiteral("/NoTalk.ini"), account);
}

void HallRunner::showMainWindow() {
    // The frame is built and every part plugged in before it is shown, so the first paint already
    // has lobby, chat and account menus.
    frame::MainFrameOptions frameOptions;
    frameOptions.userNumber = state_.login.userNumber;
    frameOptions.silver = state_.login.silver;
    frameOptions.startPage = state_.dirConfig.logWeb;
    frameOptions.webView = options_.webView;
    frameOptions.notices = options_.notices;
    mainWindow_ = std::make_unique<frame::MainFrame>(frameOptions, frameLinks_);
    plugLobby(*mainWindow_);
    plugChat(*mainWindow_);
    plugAccount(*mainWindow_);
    // The boss key's text arrives with the user's settings later; until then the default key.
    mainWindow_->setBossKey(QString());
    mainWindow_->showHallMaximised();
    // The login server's link is still up: the tree asks for its counts on it.
    lobbyPane_->load();
    // The replay players' pictures come from the game list, loaded now.
    replayPanel_->setPlayers(state_.dirConfig.fuPan);
}

void HallRunner::plugLobby(frame::MainFrame& frame) {
    // The server list is read from state_ at each call, not copied now.
    programDialogs_ = std::make_unique<lobby::ProgramWidgetDialogs>(
        &frame, [this] { return state_.dirConfig.servers; });
    // The frame calls makeRoom when it needs room panes; the runner builds none itself.
    frame.setRoomFactory([this] { return makeRoom(); });
    lobby::ProgramEnvironment env;
    // These lambdas read catalogue_ and state_ at call time, so they see later changes; both
    // outlive the main window.
    env.gameList = [this]() -> const gamelist::GameList& { return catalogue_.list(); };
    env.session = [this] { return lobby::LaunchSessionOf(state_, options_.webBase); };
    env.programFolder = options_.programFolder;
    env.currentFolder = options_.currentFolder;
    env.webBase = options_.webBase;
    launcher_ = std::make_unique<lobby::ProgramLauncher>(*programDialogs_, std::move(env));
    auto* pane =
        new lobby::LobbyPane(session_, state_, catalogue_, frame.framePort(), *launcher_,
                             lobby::LobbySettings{options_.webBase, options_.currentFolder + u'/'},
                             options_.programFolder);
    if (options_.notices.responder) pane->setNoticeHooks(options_.notices);
    frame.setTreePane(pane);  // the frame owns the pane from here on
    frame.setLobby(&pane->controller());
    lobbyPane_ = pane;

    replay::ReplayPanelSettings replays;
    replays.programFolder = options_.programFolder;
    replays.folder = options_.currentFolder + u'/';
    replays.webBase = options_.webBase;
    replays.gameList = [this]() -> const gamelist::GameList& { return catalogue_.list(); };
    replays.credentials = [this] {
        return replay::RecordCredentials{state_.login.userNumber, state_.login.accountName,
                                         state_.login.password};
    };
    // Credentials are gathered from state_.login at each call, not frozen here.
    replayPanel_ = new replay::ReplayPanel(*launcher_, std::move(replays));
    pane->setReplayPanel(replayPanel_);  // the lobby pane owns it
}

void HallRunner::plugChat(frame::MainFrame& frame) {
    chat::HallChatOptions chatOptions;
    chatOptions.webBase = options_.webBase;
    chatOptions.downloadHost = lobby::DownloadHost(state_, options_.webBase);
    chatOptions.currentFolder = options_.currentFolder + u'/';
    chatOptions.programFolder = options_.programFolder;
    chatOptions.blessingFile = state_.dirConfig.xmlBless;
    chat_ = std::make_unique<chat::HallChat>(session_, state_.login, chatOptions);
    chat::HallChat* hallChat = chat_.get();
    hallChat->alerts().showTrayIcon();
    // chat_ stays with the runner, but its pane is made without a parent and handed to the frame,
    // which owns it from then on.
    chatPane_ = hallChat->createPane(nullptr);
    // System lines from the frame are written into the chat pane through hallChat.
    frame.setChatPane(chatPane_,
                      [hallChat](const QString& text) { hallChat->showSystemLine(text); });
    // The room page tells chat when its entry is confirmed (makeRoom); leaving for the lobby's
    // pages ends the room's chat.
    connect(&frame, &frame::MainFrame::lobbyLayoutShown, hallChat,
            [hallChat] { hallChat->sink().roomLeft(); });
}

void HallRunner::plugAccount(frame::MainFrame& frame) {
    // The account session shares session_, state_ and catalogue_ with the lobby and reports to the
    // frame through its port.
    accountSession_ = std::make_unique<account::HallAccountSession>(session_, state_, catalogue_,
                                                                    frame.framePort());
    connect(&frame, &frame::MainFrame::exchangeRequested, this, [this] { openExchange(); });
    connect(&frame, &frame::MainFrame::rechargeRequested, this,
            [this] { account::OpenRecharge(*accountSession_, mainWindow_.get()); });
    connect(&frame, &frame::MainFrame::personalInfoRequested, this, [this] {
        const login::LoginSession& login = state_.login;
        account::OpenPersonalInfo(*accountSession_, login.accountName, login.faceNumber,
                                  login.gender, options_.currentFolder + QStringLiteral("/Faces"),
                                  mainWindow_.get());
    });
}

void HallRunner::openExchange() {
    if (accountSession_) account::OpenPointsExchange(*accountSession_, mainWindow_.get());
}

// The room's chat lines, private windows, invitations and game starts go to the hall's chat;
// the room page joins the room's chat itself (also after chat reconnects).
void HallRunner::joinRoomToChat(room::RoomPane& pane) {
    room::RoomController& controller = pane.controller();
    // Wired before the chat check, so the exchange button works even with no chat.
    connect(&pane, &room::RoomPane::exchangeRequested, this, [this] { openExchange(); });
    if (!chat_) return;
    chat::HallChat* hallChat = chat_.get();
    room::RoomChatLink& roomChat = pane.chat();
    roomChat.lines = [hallChat](const net::Packet& line) {
        hallChat->sink().chatPacketArrived(line);
    };
    roomChat.privateChat = [hallChat](int32_t, const QString& name) {
        hallChat->sink().openPrivateChat(name);
    };
    // The joiner keeps a reference into the pane, so it is valid only while this room pane lives.
    hallChat->controller().setRoomJoiner(
        [&roomChat](const chat::RoomPlace& at) { roomChat.joinRoomChat(at.server, at.room); });
    hallChat->useRoomModel(controller.model());
    // Chat learns the room only once the server confirms entry, and reads the identity from the
    // model at that moment.
    connect(&controller, &room::RoomController::roomEntryConfirmed, hallChat,
            [hallChat, &controller] {
                const room::RoomIdentity& at = controller.model().identity;
                hallChat->sink().roomEntered(chat::RoomPlace{at.game, at.server, at.room, at.kind});
            });
    connect(&controller, &room::RoomController::roomEndedByServer, hallChat,
            [hallChat] { hallChat->sink().roomLeft(); });
    connect(&controller, &room::RoomController::invitationShown, hallChat,
            [hallChat](const QString& inviter) { hallChat->sink().invitationArrived(inviter); });
    connect(&controller, &room::RoomController::ownGameStarting, hallChat,
            [hallChat] { hallChat->sink().ownGameStarting(); });
    connect(&pane, &room::RoomPane::blessingRequested, hallChat,
            [this, hallChat] { hallChat->runBlessingDialog(mainWindow_.get()); });
    connect(&pane, &room::RoomPane::loudspeakerRequested, this, [this] {
        if (chatPane_) chatPane_->loudspeakerButton()->click();
    });
}

frame::RoomPanes HallRunner::makeRoom() {
    const login::LoginSession& login = state_.login;
    room::RoomPaneSetup setup;
    setup.programFolder = options_.programFolder;
    setup.own.number = login.userNumber;
    // Same fallback as the main window: an empty nickname shows the account name.
    setup.own.name = login.nickname.isEmpty() ? login.accountName : login.nickname;
    setup.own.face = login.faceNumber;
    setup.own.silver = login.silver;
    // The member tier is clamped into 0..4 before narrowing, e.g. 7 becomes 4 and -1 becomes 0.
    setup.own.vip = uint8_t(qBound(0, login.memberTier, 4));
    setup.own.chatPort = login.chatPort;
    setup.chat = {login.userNumber, login.gender, login.faceNumber, login.accountName,
                  login.password};
    setup.env.gameList = [this]() -> const gamelist::GameList& { return catalogue_.list(); };
    setup.env.currentFolder = options_.currentFolder;
    setup.env.webBase = options_.webBase;
    setup.env.bindBossKey = [this](const QString& key) {
        return mainWindow_ && mainWindow_->rebindBossKey(key);
    };
    setup.hooks.notices = options_.notices;
    // Without a messageSink the room's default message handling is left in place.
    if (options_.messageSink) {
        setup.hooks.messageSink = [this](const QString& text) {
            options_.messageSink(text, login::MessageIcon::Information);
        };
    }
    // Chat plays the chime for private lines and invitations, and keeps the silenced list.
    setup.hooks.notify = [] {};
    setup.env.silenced = [this](int32_t user) {
        return chat_ && chat_->controller().noTalk().blocked(user);
    };
    auto* pane = new room::RoomPane(session_, std::move(setup));
    // Remembered for roomPane(); the frame takes the pane through the returned panes.
    roomPane_ = pane;
    joinRoomToChat(*pane);
    room::RoomController& controller = pane->controller();
    // The state keeps the new silver and the frame's display follows it, if the frame exists.
    connect(&controller, &room::RoomController::ownSilverChanged, this, [this](qint64 silver) {
        state_.login.silver = int32_t(silver);
        if (mainWindow_) mainWindow_->framePort().showOwnSilver(silver);
    });
    connect(&controller, &room::RoomController::storedBossKeyArrived, this,
            [this](const QString& key) {
                // An empty stored key leaves the current boss key bound.
                if (mainWindow_ && !key.isEmpty()) mainWindow_->rebindBossKey(key);
            });
    frame::RoomPanes panes;
    panes.tableView = pane;
    panes.userList = pane->userListPane();
    // These callbacks hold a reference to the pane's controller, so they must not outlive the
    // pane.
    panes.open = [&controller](int server, int room, int game, int kind) {
        controller.openRoom(server, room, game, kind);
    };
    panes.clear = [&controller] { controller.clearAllTables(); };
    panes.seated = [&controller] { return controller.ownSeated(); };
    return panes;
}

void HallRunner::showMessage(const QString& text, login::MessageIcon icon) {
    // A set messageSink takes every message and no box is shown; otherwise the box is parented to
    // the main window, which is null during start-up.
    if (options_.messageSink) return options_.messageSink(text, icon);
    ShowMessageBox(mainWindow_.get(), HallTitle(), text, icon);
}

void HallRunner::gameLinkLost() {
    if (mainWindow_) return mainWindow_->gameLinkLost();
    session_.StopAll();  // no frame yet to tell: just end the links
}

void HallRunner::chatLinkLost() {
    // Before the frame exists only the chat link is stopped; the game link stays up.
    if (mainWindow_) return mainWindow_->chatLinkLost();
    session_.StopChatLink();
}

}  // namespace hall::app
