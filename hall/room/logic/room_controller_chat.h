#pragma once
// The room's side of the chat link: joining the room's chat when the entry is confirmed,
// calls and invitations, and the chat lines that reach the room page. Invitations and private
// lines pass the room's rules first (the controller's); every line is then handed on to the
// chat pane through `lines`.
#include <QString>
#include <functional>

#include "hall/room/logic/room_controller_ports.h"

namespace hall::room {

class RoomController;

struct ChatJoinValues {
    int32_t userNumber = 0;
    int32_t gender = 0;
    int32_t face = 0;
    QString accountName;  // as typed at login
    QString password;     // as typed at login
};

class RoomChatLink : public RoomChatPort {
  public:
    RoomChatLink(RoomLink& link, RoomController& room, ChatJoinValues values);

    void joinRoomChat(int32_t server, int32_t room) override;
    void callUser(int32_t user) override;
    void inviteUser(int32_t user, int32_t ownTable) override;
    void openPrivateChat(int32_t user, const QString& name) override;
    void chatPacket(const net::Packet& packet) override;

    // Where the chat lines go (the chat pane), and who opens a private chat window.
    std::function<void(const net::Packet& line)> lines;
    std::function<void(int32_t user, const QString& name)> privateChat;

  private:
    RoomLink& link_;
    RoomController& room_;
    ChatJoinValues values_;
};

}  // namespace hall::room
