#pragma once
// What the room controller needs besides the table page and the user list: the game link
// (requests with the room's own route slot, only while logged in), the boxes and dialogs, the
// chat side of the room, and the settings dialog. Each is replaced by a fake in tests.
#include <QString>
#include <cstdint>
#include <optional>

#include "hall/room/logic/settings_rules.h"
#include "net/packet.h"

namespace hall::room {

class RoomLink {
  public:
    virtual ~RoomLink() = default;
    // The hall is logged in to the room's game server (requests are dropped otherwise).
    virtual bool loggedIn() const = 0;
    // Queues `request` with the room page as its reply receiver.
    virtual void send(net::Packet& request) = 0;
};

// The hall's notice dialog as the room uses it.
struct RoomNotice {
    static constexpr int kNoCountdown = -99999;
    QString text;
    QString link;  // opened on OK unless empty or "NULL"
    bool cancel = false;
    bool closeButton = false;
    bool compact = false;
    int icon = 0;  // 1..4, 0 none
    int countdownSeconds = kNoCountdown;
    bool operator==(const RoomNotice&) const = default;
};

class RoomDialogs {
  public:
    virtual ~RoomDialogs() = default;
    // A message box with the information icon.
    virtual void showMessage(const QString& text) = 0;
    // The notice dialog, modal; true when it ended with OK (or its count-down).
    virtual bool showNotice(const RoomNotice& notice) = 0;
    // The table password prompt; nullopt when cancelled.
    virtual std::optional<QString> askTablePassword() = 0;
    // The invitation dialog: a new text replaces the text of an open one.
    virtual void showInvitation(const QString& text) = 0;
    // The notification sound.
    virtual void playNotify() = 0;
};

// The chat side of the room (the chat link's messages 1501, 1507, 1509 and the lines that
// arrive for the room). Implemented where the chat lives; the room calls it.
class RoomChatPort {
  public:
    virtual ~RoomChatPort() = default;
    // The room entry is confirmed: join the room's chat.
    virtual void joinRoomChat(int32_t server, int32_t room) = 0;
    virtual void callUser(int32_t user) = 0;
    // `ownTable`: the own table index, 0 when standing.
    virtual void inviteUser(int32_t user, int32_t ownTable) = 0;
    virtual void openPrivateChat(int32_t user, const QString& name) = 0;
    // A chat-link message (1510..1520) that reached the room page.
    virtual void chatPacket(const net::Packet& packet) = 0;
};

// The settings dialog while it is open.
class SettingsView {
  public:
    virtual ~SettingsView() = default;
    virtual void showSettings(const SettingsForm& form) = 0;
    virtual void closeSettings() = 0;
};

}  // namespace hall::room
