#pragma once
// The chat server: takes the hall's chat link and its join to the chat of the room the user is
// in (1501), and passes on what is said: room lines to the room (1503 -> 1513), loudspeaker
// lines (1517 -> 1518) and blessings (1519 -> 1520) to every user of the server once paid,
// calls (1507 -> 1510), private lines (1508 -> 1511, echoed to the sender) and invitations
// (1509 -> 1512) to one user of the same room, and staff announcements from a game link (40)
// as server notices (1516) to everyone. Every message to a user carries the route slot of that
// user's join. A refused request is answered with a system notice (1520) to the sender alone.
// A joined link belongs to a user in that room and is closed when the user leaves the room; a
// link that has not joined is closed when quiet, as on the login port. Loop thread only.
#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "centre/chat/chat_charges.h"
#include "centre/core/connection_limits.h"
#include "centre/game/game_servers.h"
#include "centre/login/request_rate_limit.h"
#include "formats/blessing_catalogue.h"
#include "net/messages/chat.h"

namespace centre {

class Connection;
class Database;
class Listener;

// A chat link that has not joined a room chat is closed after this long without a frame.
inline constexpr std::chrono::minutes kChatIdleTimeout{3};

// Per user (staff excepted): room lines, private requests (whispers, calls, invitations) and
// paid lines (loudspeaker, blessings) within a sliding window. The hall itself sends at most one
// room line per 5 s after the first, so two in 5 s leaves room for its whole-second clock.
struct ChatRates {
    size_t roomLines = 2;
    size_t privateRequests = 10;
    size_t paidLines = 3;
    std::chrono::steady_clock::duration roomWindow = std::chrono::seconds(5);
    std::chrono::steady_clock::duration otherWindow = std::chrono::seconds(10);
    RequestRateLimit::Clock clock = std::chrono::steady_clock::now;
};

class ChatServer {
  public:
    // The game servers tell who is in which room, hold the accounts and tell halls of a new
    // wallet (101); db is where lines are paid. Both must outlive the chat server.
    ChatServer(asio::io_context& loop, GameServers& games, Database& db, ConnectionLimits* limits,
               ChatRates rates = {});
    ~ChatServer();

    // Binds address:port (0 = any free port). Throws std::runtime_error on failure.
    void open(const std::string& address, int port);
    int port() const;
    void stop();

    // Tests shorten the wait for a join.
    void setIdleTimeout(std::chrono::milliseconds timeout) { idleTimeout_ = timeout; }
    // The blessings a blessing request may name.
    void setBlessings(blessing::Catalogue catalogue) { blessings_ = std::move(catalogue); }

    // A join (1501) from a link: accepted when the user is in that room on a game server and
    // the link comes from the same client address as the user's game-server link (the join's
    // user number is only a claim). `slot` is the join's route slot.
    bool join(Connection& connection, const net::chat::Join& request, uint8_t slot);
    // The link has closed.
    void closed(Connection& connection);
    // The user has left the room: their room chat link is closed.
    void userLeft(int32_t userNumber);
    size_t joinedCount() const { return members_.size(); }

    // What a joined user says; the sender is the link's user, whatever the message claims
    // (the link drops a message that claims another sender).
    void roomLine(int32_t user, const net::chat::RoomLine& line);
    void loudspeaker(int32_t user, const net::chat::RoomLine& line);
    void blessing(int32_t user, const net::chat::BlessingRequest& request);
    void call(int32_t user, const net::chat::Call& call);
    void whisper(int32_t user, const net::chat::Whisper& whisper);
    void invite(int32_t user, const net::chat::Invitation& invitation);
    // Message 40 from a user's game link: taken from staff numbers only, text after "@".
    void staffAnnouncement(int32_t user, const net::Packet& received);

  private:
    struct Member {
        Connection* link = nullptr;
        RoomKey room;
        uint8_t slot = 0;
        std::string name;  // GBK: the account's nickname
        int32_t memberLevel = 0;
    };

    const Member* member(int32_t user) const;
    // The member in the same room as `user`, or nullptr.
    const Member* roommate(int32_t user, int32_t other) const;
    void deliver(const Member& to, net::Packet& message);
    void toRoom(RoomKey room, net::Packet& message);
    void toEveryone(net::Packet& message);
    void refuse(int32_t user, std::string_view utf8Text);
    // Counts one request; false (and the sender told) when over the limit.
    bool allow(RequestRateLimit& limit, int32_t user);
    // The receiver's nickname (GBK), found by name or by number; nullopt when unknown.
    std::optional<std::string> resolveReceiver(const std::string& gbk,
                                               net::chat::ReceiverKind kind);
    // Tells the user's halls the new wallet after a paid line.
    void afterCharge(int32_t user, const ChatCharge& charge);

    asio::io_context& loop_;
    GameServers& games_;
    ChatCharges charges_;
    ConnectionLimits* limits_;
    std::chrono::milliseconds idleTimeout_ = kChatIdleTimeout;
    std::unique_ptr<Listener> listener_;
    std::map<int32_t, Member> members_;           // user -> joined link; one link per user
    std::map<RoomKey, std::set<int32_t>> rooms_;  // room -> joined users
    RequestRateLimit roomLines_, privateRequests_, paidLines_;
    blessing::Catalogue blessings_;
};

}  // namespace centre
