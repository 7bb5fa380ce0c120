/*
 * Keeps the state of one dice game: the seats sorted by seat number, a Standing for each seat, the
 * round, and the index of the next to roll. roll and leave each change one seat's standing and
 * then call settle. settle moves next_ on, turns a finished round into a tie-break round, or sets
 * winner_. outcome reads that state into each seat's silver change.
 */
#include "centre/game/dice_rules.h"

#include <algorithm>

namespace centre {

DiceRules::DiceRules(std::vector<DiceSeat> seats, int64_t stake)
    : seats_(std::move(seats)), standing_(seats_.size()), stake_(stake) {
    std::sort(seats_.begin(), seats_.end(),
              [](const DiceSeat& a, const DiceSeat& b) { return a.seat < b.seat; });
    // With a single seat the game is over as soon as it is built.
    settle();
}

std::optional<int32_t> DiceRules::current() const {
    if (over() || next_ >= seats_.size()) return std::nullopt;
    return seats_[next_].seat;
}

std::optional<int32_t> DiceRules::winnerSeat() const {
    if (!winner_) return std::nullopt;
    return seats_[*winner_].seat;
}

DiceThrow DiceRules::roll(std::array<int32_t, 2> dice) {
    DiceThrow thrown{0, round_, dice};
    // An ignored throw comes back with seat 0.
    if (over() || next_ >= seats_.size()) return thrown;
    thrown.seat = seats_[next_].seat;
    Standing& s = standing_[next_];
    // roundTotal decides the round and is cleared when a tie-break round starts. lastTotal
    // survives that reset for outcome.
    s.roundTotal = thrown.total();
    s.lastTotal = thrown.total();
    ++next_;
    settle();
    return thrown;
}

bool DiceRules::leave(int32_t user) {
    if (over()) return false;
    for (size_t i = 0; i < seats_.size(); ++i) {
        // Seats are matched by user, so the first seat of that user not yet left is the one that
        // leaves.
        if (seats_[i].user != user || standing_[i].left) continue;
        standing_[i].left = true;
        settle();
        return true;
    }
    return false;
}

bool DiceRules::hasLeft(int32_t seat) const {
    for (size_t i = 0; i < seats_.size(); ++i)
        if (seats_[i].seat == seat) return standing_[i].left;
    return false;
}

void DiceRules::settle() {
    if (over()) return;
    // One player still at the table wins whatever the dice said.
    size_t remaining = 0, last = 0;
    for (size_t i = 0; i < seats_.size(); ++i)
        if (!standing_[i].left) ++remaining, last = i;
    if (remaining == 1) {
        winner_ = last;
        return;
    }
    if (remaining == 0) return;  // cannot happen: the last but one leaving ends the game
    for (;;) {
        while (next_ < seats_.size() &&
               (!standing_[next_].inRound || standing_[next_].left || standing_[next_].roundTotal))
            ++next_;
        if (next_ < seats_.size()) return;  // someone has to roll
        // Everyone in the round has rolled or left: the highest totals go on, or win.
        int32_t best = 0;
        for (size_t i = 0; i < seats_.size(); ++i)
            if (standing_[i].inRound && !standing_[i].left && standing_[i].roundTotal)
                best = std::max(best, *standing_[i].roundTotal);
        std::vector<size_t> tied;
        for (size_t i = 0; i < seats_.size(); ++i)
            if (standing_[i].inRound && !standing_[i].left && standing_[i].roundTotal == best)
                tied.push_back(i);
        // Every contender left: all who are still at the table roll again.
        if (tied.empty())
            for (size_t i = 0; i < seats_.size(); ++i)
                if (!standing_[i].left) tied.push_back(i);
        if (tied.size() == 1) {
            winner_ = tied.front();
            return;
        }
        for (size_t i = 0; i < seats_.size(); ++i) {
            // Example: seats 1, 2 and 3 roll 9, 11 and 11. best is 11 and the tied seats are 2 and
            // 3, so seat 1 leaves the round. In round 2 the loop above skips seat 1.
            standing_[i].inRound = std::find(tied.begin(), tied.end(), i) != tied.end();
            standing_[i].roundTotal.reset();
        }
        ++round_;
        next_ = 0;
    }
}

std::vector<DiceSeatOutcome> DiceRules::outcome() const {
    std::vector<DiceSeatOutcome> out;
    const auto others = static_cast<int64_t>(seats_.size()) - 1;
    for (size_t i = 0; i < seats_.size(); ++i) {
        DiceSeatOutcome o{seats_[i].user, seats_[i].seat,    0,
                          false,          standing_[i].left, standing_[i].lastTotal};
        if (winner_) {
            o.won = *winner_ == i;
            // With 4 seats and a stake of 100, the winner gets +300 and each other seat -100,
            // including those who left.
            o.silverDelta = o.won ? stake_ * others : -stake_;
        }
        out.push_back(o);
    }
    return out;
}

}  // namespace centre
