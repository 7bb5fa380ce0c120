#pragma once
// One virtual player: a client that behaves like a person at a hall. It logs in on the login
// server, logs in on its room's game server, enters the room, opens the room page, sits,
// gets ready, waits for its game, then plays again, stands up or leaves the room for a
// while and comes back. Every step goes over a real socket with the protocol's own messages,
// at a pace set by its habits, driven by timers on its loop. Loop thread only.
#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "centre/virtual/client_link.h"
#include "centre/virtual/crowd_stats.h"
#include "centre/virtual/dice_program.h"
#include "centre/virtual/room_talk.h"
#include "centre/virtual/seen_tables.h"
#include "net/packet.h"

namespace centre::virt {

using Millis = std::chrono::milliseconds;

// Where a player plays.
struct PlayerPlace {
    asio::ip::address server = asio::ip::address_v4::loopback();
    int loginPort = 0;  // 0 = skip the login server and go straight to the game server
    int gamePort = 0;
    int32_t serverId = 0;
    int32_t game = 0;
    int32_t room = 0;
    int32_t roomKind = 0;  // 0, 1, 4 free seating; 2, 3 match rooms; 5 automatic seating
    int32_t tables = 0;    // the room's table count
    int32_t seatsPerTable = 2;
    int32_t roomBase = 0;  // the server record's; the game program gets room - roomBase
    std::optional<asio::ip::address> from;  // local address to connect from
    int chatPort = 0;                       // 0 = the player never joins the room's chat
};

// How a player behaves; the defaults are a person's pace.
struct Habits {
    Millis minPause{2000}, maxPause{8000};  // between two actions
    Millis minAway{20000}, maxAway{90000};  // out of the room before coming back
    Millis retryAfter{30000};               // after a refusal or a lost link
    Millis heartbeat{60000};                // the game link's keep-alive
    Millis giveUpWaiting{90000};            // seated without a game starting
    // Between two room chat lines of one player (a room of a few players hears a few a minute;
    // the chat server takes two in 5 s).
    Millis minTalk{60000}, maxTalk{240000};
    // After a game (or, without waiting for games, after getting ready): the chances of
    // playing again and of leaving the room; the rest stand up and look for another seat.
    double playAgain = 0.6;
    double leaveRoom = 0.15;
    bool waitForGames = true;  // false: stand up after getting ready (load runs)
    bool useLoginServer = true;
};

struct Identity {
    int32_t number = 0;
    std::string accountName;  // GBK
    std::string password;     // GBK
    std::string nickname;     // GBK
    int32_t gender = 1;
    int32_t face = 1;
};

class VirtualPlayer {
  public:
    // Route slots the player's windows would hold in a hall's route table.
    static constexpr uint8_t kLoginSlot = 0;
    static constexpr uint8_t kLobbySlot = 1;
    static constexpr uint8_t kRoomSlot = 2;

    VirtualPlayer(asio::io_context& loop, Identity identity, PlayerPlace place, Habits habits,
                  CrowdStats& stats, uint32_t seed);
    ~VirtualPlayer();
    VirtualPlayer(const VirtualPlayer&) = delete;
    VirtualPlayer& operator=(const VirtualPlayer&) = delete;

    // Begins after `delay` (spreads a crowd's arrivals).
    void start(Millis delay);
    // Sends nothing new from now on; replies still arrive and are counted.
    void finish() { finishing_ = true; }
    // Closes the links and cancels the timers; nothing happens afterwards.
    void stop();

    enum class Phase {
        kIdle,
        kLoggingIn,
        kGameLogin,
        kEntering,
        kOpening,
        kStanding,
        kSitting,
        kSeated,
        kReady,
        kPlaying,
        kAway,
        kStopped
    };
    Phase phase() const { return phase_; }
    int32_t number() const { return me_.number; }
    // True while a request of this player waits for its reply.
    bool awaitingReply() const;

  private:
    void after(Millis delay, void (VirtualPlayer::*step)());
    Millis pause();
    bool chance(double p);

    // Steps, each run by a timer.
    void logIn();
    void logInGame();
    void chooseSeat();
    void getReady();
    void standUp();
    void leaveRoom();
    void afterGame();
    void giveUp();
    void noReply();
    void beat();
    void startProgram();
    bool insideRoom(int32_t table, int32_t seat) const;

    void onLoginPacket(const net::Packet& packet);
    void onGamePacket(const net::Packet& packet);
    void onRoomPacket(const net::Packet& packet);
    void onSeatEvent(int32_t type, const net::Packet& packet);
    void onSitReply(const net::Packet& packet);
    void onLinkLost();
    void goAway(Millis delay);
    void sendRoom(net::Packet& message);

    asio::io_context& loop_;
    Identity me_;
    PlayerPlace place_;
    Habits habits_;
    CrowdStats& stats_;
    std::mt19937 random_;
    asio::steady_timer timer_;      // the next step
    asio::steady_timer heartbeat_;  // the game link's keep-alive
    std::shared_ptr<ClientLink> loginLink_;
    std::shared_ptr<ClientLink> gameLink_;
    Phase phase_ = Phase::kIdle;
    bool finishing_ = false;
    bool loggedInOnce_ = false;
    DiceProgram program_;  // the table's game, while it runs
    RoomTalk talk_;        // the room's chat, while the room page is open
    SeenTables tables_;
    int32_t ownTable_ = -1, ownSeat_ = -1;
    int32_t ticket_ = 0;  // the own seat's game value
    std::chrono::steady_clock::time_point seatAskedAt_{};
    uint64_t generation_ = 0;  // tells a stale timer from the current one
};

}  // namespace centre::virt
