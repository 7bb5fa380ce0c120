#pragma once
// ChatRoomContext over what the hall knows: the room model of the room page, or, until a room
// page exists, the login's values alone.
#include "hall/chat/logic/chat_ports.h"
#include "hall/login/logic/login_session.h"
#include "hall/room/logic/room_model.h"

namespace hall::chat {

// The room page's model: the own figures in the room, its black list and its users.
class RoomModelChatContext : public ChatRoomContext {
  public:
    explicit RoomModelChatContext(const room::RoomModel& model) : model_(model) {}
    int32_t ownGamesPlayed() const override;
    bool blackListed(int32_t userNumber) const override;
    int32_t numberOfName(const QString& name) const override;

  private:
    const room::RoomModel& model_;
};

// Without a room model: the games the login reply counted, no black list, no users.
class LoginChatContext : public ChatRoomContext {
  public:
    explicit LoginChatContext(const login::LoginSession& login) : login_(login) {}
    int32_t ownGamesPlayed() const override { return login_.gamesPlayed; }
    bool blackListed(int32_t) const override { return false; }
    int32_t numberOfName(const QString& name) const override {
        return name == login_.accountName ? login_.userNumber : 0;
    }

  private:
    const login::LoginSession& login_;
};

}  // namespace hall::chat
