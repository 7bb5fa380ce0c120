#pragma once
// The rules of one dice game, without clocks or links: whose turn it is, what each roll does,
// who wins and what everybody's silver does. TableGames drives it.
//
// Players roll two dice in seat order; the highest total wins. Players tied for the highest
// total roll again among themselves, in seat order (round 2, 3, ...), until one total is
// highest. The winner takes the stake from every other player. A player who leaves rolls no
// more and pays the stake; when one player is left, that player wins at once.
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

namespace centre {

struct DiceSeat {
    int32_t user = 0;
    int32_t seat = 0;
};

struct DiceThrow {
    int32_t seat = 0;
    int32_t round = 1;
    std::array<int32_t, 2> dice{1, 1};
    int32_t total() const { return dice[0] + dice[1]; }
};

struct DiceSeatOutcome {
    int32_t user = 0;
    int32_t seat = 0;
    int64_t silverDelta = 0;
    bool won = false;
    bool left = false;
    int32_t total = 0;  // the last total rolled (0 when none)
};

class DiceRules {
  public:
    // Seats are taken in seat order whatever order they come in.
    DiceRules(std::vector<DiceSeat> seats, int64_t stake);

    // The seat to roll now; nullopt once the game is over.
    std::optional<int32_t> current() const;
    int32_t round() const { return round_; }
    bool over() const { return winner_.has_value(); }
    std::optional<int32_t> winnerSeat() const;

    // The current seat throws these dice (each 1..6). Ignored when the game is over.
    DiceThrow roll(std::array<int32_t, 2> dice);
    // The user leaves: rolls no more and loses. False when the user is not playing or already
    // left, or the game is over.
    bool leave(int32_t user);

    bool hasLeft(int32_t seat) const;
    // Per seat, in seat order; silver changes are set once the game is over.
    std::vector<DiceSeatOutcome> outcome() const;
    const std::vector<DiceSeat>& seats() const { return seats_; }
    int64_t stake() const { return stake_; }

  private:
    struct Standing {
        bool left = false;
        bool inRound = true;                // takes part in the current round
        std::optional<int32_t> roundTotal;  // rolled in the current round
        int32_t lastTotal = 0;
    };
    // Moves on past players who have rolled or left; settles the round when all have.
    void settle();

    std::vector<DiceSeat> seats_;  // seat order
    std::vector<Standing> standing_;
    int64_t stake_ = 0;
    int32_t round_ = 1;
    size_t next_ = 0;  // index into seats_ of the next to roll in this round
    std::optional<size_t> winner_;
};

}  // namespace centre
