#pragma once
// The lobby's state and rules: the game list and its tree, the online counts, entering and
// leaving a room on a game server, the notices, and the start message. Packets for the lobby
// arrive through one receiver and are handled in handlePacket on the user-interface thread.
#include <QObject>
#include <memory>

#include "hall/app/logic/hall_state.h"
#include "common/logic/qt_packet_receiver.h"
#include "hall/lobby/logic/count_pages.h"
#include "hall/lobby/logic/game_catalogue.h"
#include "hall/lobby/logic/game_list_loader.h"
#include "hall/lobby/logic/lobby_ports.h"
#include "hall/lobby/logic/lobby_tree_model.h"
#include "hall/lobby/logic/lobby_view.h"
#include "net/net_session.h"

namespace hall::lobby {

struct LobbySettings {
    QString webBase;  // the centre's web server, no trailing '/'
    QString folder;   // the current folder, with a trailing '/'
};

class LobbyController : public QObject, public LobbyControl {
    Q_OBJECT
  public:
    enum class Stage {
        NoRoom,
        LoggingIn,  // the game-server login reply (137) is awaited
        Entering,   // the room request (31) is sent, its result (69) is awaited
        InRoom,
    };

    LobbyController(net::NetSession& session, app::HallState& state, GameCatalogue& catalogue,
                    FramePort& frame, ProgramPort& programs, LobbyView& view,
                    LobbySettings settings, QObject* parent = nullptr);
    ~LobbyController() override;

    LobbyTreeModel& model() { return model_; }
    const GameCatalogue& catalogue() const { return catalogue_; }
    ProgramPort& programs() { return programs_; }

    // Reads (or first fetches) the game list, rebuilds the tree and asks for the counts when
    // the game link is up. A failure is shown and leaves the tree empty.
    bool loadGameList(const FetchByName& fetch);

    // The room entry: the synchronous game-server login, then the rest as replies come.
    void enterRoom(int game, int server, int room);
    void leaveRoom() override;
    void closeChatLink() override;
    void closeGameLink();
    const gamelist::GameList& gameList() const override { return catalogue_.list(); }

    // The one handler of the lobby's packets (the packet is the caller's).
    void handlePacket(const net::Packet& packet);

    // Tree actions by item key.
    void doubleClicked(int key);
    void selectionChanged(int key);
    // Makes the game current; true when the "下载最新版本" menu is to be shown.
    bool rightClicked(int key);
    // The menu's command: the update download without a question.
    void downloadLatest();

    Stage stage() const { return stage_; }
    int currentRoomKey() const { return currentRoomKey_; }
    int currentGame() const { return state_.currentGame; }
    // The receiver the lobby's requests are routed back to.
    std::shared_ptr<net::PacketReceiver> receiver() const { return receiver_; }

  private:
    void onLoginReply(const net::Packet& packet);
    void onEnterResult(const net::Packet& packet);
    void onRoomCount(const net::Packet& packet);
    void onCountPage(const net::Packet& packet);
    void onStoredSettings(const net::Packet& packet);
    void onSystemNotice(const net::Packet& packet);
    void onGameStart(const net::Packet& packet);
    void onSilverUpdate(const net::Packet& packet);
    void startChat();
    // Leaves the room the user is in or entering; in no room the links stay (the login
    // server's link may still be delivering the counts).
    void leaveCurrentRoom();
    void failEntry(const QString& text);
    // The selection goes back to the current room, with the stand-up text.
    void refuseWhileSeated();
    void showProgramPage(const gamelist::ProgramEntry& program);

    net::NetSession& session_;
    app::HallState& state_;
    GameCatalogue& catalogue_;
    FramePort& frame_;
    ProgramPort& programs_;
    LobbyView& view_;
    const LobbySettings settings_;
    LobbyTreeModel model_;
    CountPages counts_;
    Stage stage_ = Stage::NoRoom;
    int currentRoomKey_ = 0;
    RoomAddress pending_;
    std::shared_ptr<common::QtPacketReceiver> receiver_;
};

}  // namespace hall::lobby
