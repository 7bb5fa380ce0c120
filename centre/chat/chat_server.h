#pragma once
// The chat server: takes the hall's chat connection and its join to the room chat (1501).
// A joined link belongs to a user in that room and is closed when the user leaves the room;
// a link that has not joined is closed when quiet, as on the login port. What is said in the
// room comes later. Loop thread only.
#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "centre/core/connection_limits.h"
#include "centre/game/game_servers.h"

namespace centre {

class Connection;
class Listener;

// A chat link that has not joined a room chat is closed after this long without a frame.
inline constexpr std::chrono::minutes kChatIdleTimeout{3};

class ChatServer {
  public:
    // The game servers tell who is in which room; they must outlive the chat server.
    ChatServer(asio::io_context& loop, const GameServers& games, ConnectionLimits* limits);
    ~ChatServer();

    // Binds address:port (0 = any free port). Throws std::runtime_error on failure.
    void open(const std::string& address, int port);
    int port() const;
    void stop();

    // Tests shorten the wait for a join.
    void setIdleTimeout(std::chrono::milliseconds timeout) { idleTimeout_ = timeout; }

    // A join (1501) from a link: accepted when the user is in that room on a game server and
    // the link comes from the same client address as the user's game-server link (the join's
    // user number is only a claim).
    bool join(Connection& connection, int32_t userNumber, RoomKey room);
    // The link has closed.
    void closed(Connection& connection);
    // The user has left the room: their room chat link is closed.
    void userLeft(int32_t userNumber);
    size_t joinedCount() const { return joined_.size(); }

  private:
    asio::io_context& loop_;
    const GameServers& games_;
    ConnectionLimits* limits_;
    std::chrono::milliseconds idleTimeout_ = kChatIdleTimeout;
    std::unique_ptr<Listener> listener_;
    std::map<int32_t, Connection*> joined_;  // user -> link; one link per user
};

}  // namespace centre
