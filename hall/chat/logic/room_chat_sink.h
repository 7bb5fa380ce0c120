#pragma once
// What the room controller tells chat. The room page owns the room's identity and receives the
// room's messages; chat shows the lines, joins the room's chat and raises the alerts.
// QtCore only.
#include <QString>
#include <cstdint>

#include "net/packet.h"

namespace hall::chat {

// The room the user is in, as the room page knows it.
struct RoomPlace {
    int32_t game = 0;
    int32_t server = 0;
    int32_t room = 0;
    int32_t kind = 0;  // 2, 3 match rooms and 5 automatic seating keep the room chat silent
    bool operator==(const RoomPlace&) const = default;
};

class RoomChatSink {
  public:
    virtual ~RoomChatSink() = default;
    // The room confirmed the entry: chat sends for this room from now on, and joins the room's
    // chat (1501) unless the room page joins it (RoomChatController::setRoomJoiner).
    virtual void roomEntered(const RoomPlace& place) = 0;
    // The room was left (lobby pages, link lost): typed lines are echoed locally again.
    virtual void roomLeft() = 0;
    // A chat-link message that reached the room page (1510, 1511, 1513, 1516, 1518, 1520).
    // False when the type is not one chat shows.
    virtual bool chatPacketArrived(const net::Packet& packet) = 0;
    // An invitation to a table arrived (the room shows its own dialog): the sound, and a
    // desktop notification when the hall is not the active window.
    virtual void invitationArrived(const QString& inviterName) = 0;
    // The own table's game is starting: a desktop notification when the hall is not active.
    virtual void ownGameStarting() = 0;
    // The room's "对话" command on a user: opens (or shows) the private window for them.
    virtual void openPrivateChat(const QString& partnerName) = 0;
};

}  // namespace hall::chat
