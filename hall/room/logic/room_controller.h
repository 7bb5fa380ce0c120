#pragma once
// The room page's heart: owns the room model, handles every message that reaches the room page
// (the one packet handler), sends the room's requests, turns the users' clicks into requests
// under the seat rules, runs the settings exchange and starts the game program. It tells the
// table page and the user list what changed through their ports.
#include <QObject>
#include <QStringList>
#include <functional>
#include <memory>
#include <set>

#include "common/logic/qt_packet_receiver.h"
#include "formats/gamelist_format.h"
#include "hall/room/logic/room_controller_ports.h"
#include "hall/room/logic/room_model.h"
#include "hall/room/logic/room_ports.h"
#include "hall/room/logic/settings_rules.h"

namespace hall::room {

// The own user as the login left it.
struct OwnLogin {
    int32_t number = 0;
    QString name;  // the name the room knows the user by
    int32_t face = 1;
    int32_t silver = 0;
    uint8_t vip = 0;
    int chatPort = 0;
};

struct RoomEnvironment {
    std::function<const gamelist::GameList&()> gameList;
    QString currentFolder;  // where game programs are found; empty: the current folder
    QString webBase;        // the centre's web server, no trailing '/'
    // Starts a program detached; empty: the shell start.
    std::function<bool(const QString& program, const QStringList& args)> startProgram;
    // Unbinds the boss key and, for a non-empty text, binds Alt + its first character; false
    // when the key is taken. Empty: no boss key to bind.
    std::function<bool(const QString& text)> bindBossKey;
    // True when private lines of this user are silenced (NoTalk.ini).
    std::function<bool(int32_t user)> silenced;
};

class RoomController : public QObject, public RoomActions {
    Q_OBJECT
  public:
    RoomController(RoomLink& link, RoomDialogs& dialogs, RoomEnvironment env, OwnLogin own,
                   QObject* parent = nullptr);
    ~RoomController() override;

    const RoomModel& model() const { return model_; }
    // The views read model(); until they are attached nothing is drawn. Not owned.
    void attachViews(TablesView* tables, UserListView* users);
    void setChat(RoomChatPort* chat) { chat_ = chat; }
    // The receiver every room request is routed back to.
    std::shared_ptr<net::PacketReceiver> receiver() const { return receiver_; }

    void openRoom(int server, int room, int game, int roomKind);
    bool roomOpen() const { return open_; }
    // Leaving the room or losing the link: every seat empty, the own user standing.
    void clearAllTables();
    // The one handler of the room page's packets (the packet is the caller's).
    void handlePacket(const net::Packet& packet);

    // RoomActions
    void seatClicked(int table, int seat) override;
    void ownSeatClicked(int table, int seat) override;
    void readyPressed() override;
    void userCommand(UserCommand command, int32_t userNumber) override;

    void sitOwnUser(int table, int seat, const QString& password, int32_t owner);
    void findUser(const QString& text, bool byNumber);
    bool ownSeated() const { return model_.ownSeated(); }

    // Chat lines the room rules: an invitation is shown (with the sound) unless the room is a
    // match room; a private line plays the sound unless its sender is silenced, black-listed
    // or the own user. Returns whether the line is to be shown at all.
    void invitationArrived(const QString& inviter, const QString& invited, int table);
    bool privateLineArrived(int32_t sender);

    // The settings dialog: opening asks the server; the dialog shows what arrives.
    void openSettings(SettingsView* view);
    void settingsClosed();
    // The "桌子密码：" box may be toggled (a member tier is needed; else the notice is shown).
    bool mayTogglePassword();
    // "更  改": false when the form is refused (its text shown, nothing sent).
    bool changeSettings(SettingsForm form);
    const net::room::TableSettings& settings() const { return settings_; }

  signals:
    // The own silver or figures changed (the frame shows the silver).
    void ownSilverChanged(qint64 silver);
    // The server confirmed the room entry (the find-seat search starts over).
    void roomEntryConfirmed();
    // The server ended the own stay (199 kinds 1 and 3): the tables are cleared.
    void roomEndedByServer();
    // The user's stored settings arrived, with the boss key the hall is to bind.
    void storedBossKeyArrived(const QString& bossKey);
    // An invitation to a table is being shown (the hall's alerts follow it).
    void invitationShown(const QString& inviter);
    // The own game program is being started.
    void ownGameStarting();

  private:
    // Message cases.
    void onStoodUp(const net::Packet& p);
    void onPasswords(const net::Packet& p);
    void onEntered(const net::Packet& p);
    void onUsers(const net::Packet& p);
    void onSat(const net::Packet& p);
    void onStood(const net::Packet& p);
    void onGameStart(const net::Packet& p);
    void onReady(const net::Packet& p);
    void onTableState(const net::Packet& p, int32_t state);
    void onSitReply(const net::Packet& p);
    void onLeftTable(const net::Packet& p);
    void onTablesReset(const net::Packet& p);
    void onServerMessage(const net::Packet& p);
    void onRefreshUsers(const net::Packet& p);
    void onGangs(const net::Packet& p);
    void onFigures(const net::Packet& p);
    void onList(const net::Packet& p, bool friends);
    void onNotice(const net::Packet& p);
    void onUserEvent(const net::Packet& p);
    void onStoredSettings(const net::Packet& p);
    void onSettingsResult(const net::Packet& p);

    // Helpers.
    bool matchRoom() const { return IsMatchKind(model_.identity.kind); }
    bool actionsAllowed() const { return open_ && !matchRoom(); }
    const gamelist::GameEntry* game() const;
    int seatsPerTable() const;
    void send(net::Packet& request);
    void sendAutoSeat();
    void sendReady();
    void standOwnUp();
    // A user's status (own or from the map) and the user's status icon.
    void setStatus(int32_t user, int32_t status, bool standing);
    // The occupant of (table, seat) leaves the seat and becomes free.
    void occupantLeaves(TableRecord& table, int seat);
    void startGameProgram(int table, int seat);
    // Games that start on sitting: the program is started once the own seat's ticket is known.
    void startOnSittingWhenTicketKnown(int table, int seat);
    // The own seat is gone: no ticket, no pending or running start for it.
    void forgetOwnSeat();
    void showReadyButtonIfWanted(int table);

    RoomLink& link_;
    RoomDialogs& dialogs_;
    RoomEnvironment env_;
    RoomModel model_;
    TablesView* tables_;
    UserListView* users_;
    RoomChatPort* chat_ = nullptr;
    SettingsView* settingsView_ = nullptr;
    net::room::TableSettings settings_;
    std::optional<SettingsForm> pendingSettings_;
    std::set<int32_t> receivedParts_;
    // The own seat whose ticket the own seat event (58) brought; a start waiting for it; and
    // whether the program of the current seating was started on sitting (the game's start
    // message then starts no second one).
    std::optional<std::pair<int, int>> ticketSeat_;
    std::optional<std::pair<int, int>> startPending_;
    bool startedOnSitting_ = false;
    bool open_ = false;
    int chatPort_ = 0;
    std::shared_ptr<common::QtPacketReceiver> receiver_;
};

}  // namespace hall::room
