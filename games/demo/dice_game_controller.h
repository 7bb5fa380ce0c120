#pragma once
// The dice game as one player's program sees it: joins the game server with the values of the
// command line, keeps the table's state from the server's messages (players, whose turn, the
// count-down, the dice, the result) and asks to roll when it is the own turn. The server throws
// the dice; this side only shows them. No widgets: the window renders the state it is given.
#include <QList>
#include <QString>
#include <array>
#include <cstdint>
#include <optional>

#include "games/demo/game_command_line.h"
#include "net/packet.h"

namespace demo_game {

struct DicePlayer {
    int32_t seat = 0;
    int32_t userNumber = 0;
    QString name;
    std::optional<std::array<int32_t, 2>> dice;  // the latest roll
    int32_t total = 0;
    bool byServer = false;               // the latest roll was made for the player
    bool inRound = true;                 // rolls in the current round
    std::optional<int64_t> silverDelta;  // once the result is in
    bool won = false;
    bool left = false;
};

struct DiceTableState {
    QList<DicePlayer> players;  // seat order
    int32_t ownSeat = 0;
    int32_t table = 0;
    int32_t stake = 0;
    std::optional<int32_t> turnSeat;
    int32_t secondsLeft = 0;
    int32_t round = 1;
    QString status;        // one line saying what goes on
    bool canRoll = false;  // the own turn, and no roll asked for yet
    bool over = false;     // result in, refused, called off or link lost
};

class DiceView {
  public:
    virtual ~DiceView() = default;
    virtual void render(const DiceTableState& state) = 0;
};

class PacketSink {
  public:
    virtual ~PacketSink() = default;
    virtual void send(net::Packet& message) = 0;
};

class DiceGameController {
  public:
    DiceGameController(const GameCommandLine& line, PacketSink& sink, DiceView& view);

    void linkUp();    // the link to the game server stands: join
    void linkDown();  // it failed or was lost
    void onPacket(const net::Packet& packet);
    void roll();  // the player pressed the roll button
    void tick();  // one second passed
    const DiceTableState& state() const { return state_; }

  private:
    void show();
    DicePlayer* playerAt(int32_t seat);
    QString nameAt(int32_t seat) const;
    void onJoinReply(const net::Packet& packet);
    void onTurn(const net::Packet& packet);
    void onRolled(const net::Packet& packet);
    void onResult(const net::Packet& packet);
    void updateTurnText();

    GameCommandLine line_;
    PacketSink& sink_;
    DiceView& view_;
    DiceTableState state_;
    bool joined_ = false;
};

// The texts shown for a refused join, by the server's result code.
QString JoinRefusalText(int32_t result);

}  // namespace demo_game
