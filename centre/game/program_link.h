#pragma once
// The game programs' links to the table games: which game and seat a link has joined, and the
// check a join must pass. A program is let in only for a seat of a running game whose ticket
// it names, and only from the address of the same user's hall link.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "centre/game/room_occupancy.h"
#include "net/messages/dice.h"

namespace centre {

class Connection;

// What a join is checked against: one running game.
struct JoinableGame {
    RoomKey room;
    int32_t roomOnCommandLine = 0;  // the room number the hall gave the program
    int32_t table = 0;
    struct Seat {
        int32_t user = 0;
        int32_t seat = 0;
        int32_t ticket = 0;
        bool joined = false;  // a program of this seat is linked already
    };
    std::vector<Seat> seats;
};

struct JoinVerdict {
    net::dice::JoinResult result = net::dice::kJoinNoGame;
    const JoinableGame* game = nullptr;  // set when accepted
};

// Checks, in this order: protocol version; the peer's address against the user's hall link
// (so a stranger learns nothing about the games); a game at that room and table; the user at
// that seat; the ticket; no other program of the seat linked.
JoinVerdict CheckJoin(const net::dice::Join& join, const std::string& peerHost,
                      const std::optional<std::string>& hallAddress,
                      const std::vector<const JoinableGame*>& games);

// The links of the game programs, by connection. A link is weak: the connection lives on its
// own and tells us when it closes.
struct ProgramLink {
    std::weak_ptr<Connection> connection;
    bool joined = false;
    RoomKey room;
    int32_t table = 0;
    int32_t user = 0;
    int32_t seat = 0;
};

}  // namespace centre
