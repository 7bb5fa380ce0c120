#pragma once
// What answers the main frame's lobby requests until the lobby is plugged in: it leaves a room
// by stopping the links, closes the chat link alone, and lists no games.
#include "hall/lobby/logic/lobby_ports.h"
#include "net/net_session.h"

namespace hall::app {

class StandInLobbyControl : public lobby::LobbyControl {
  public:
    explicit StandInLobbyControl(net::NetSession& session) : session_(session) {}
    void leaveRoom() override { session_.StopAll(); }
    void closeChatLink() override { session_.StopChatLink(); }
    const gamelist::GameList& gameList() const override { return games_; }

  private:
    net::NetSession& session_;
    gamelist::GameList games_;
};

}  // namespace hall::app
