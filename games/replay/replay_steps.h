#pragma once
// Playing a dice game record back one roll at a time: which roll is shown, what each player
// has rolled so far, and the result once the last roll is shown. The window only renders it.
#include <optional>
#include <vector>

#include "formats/dice_record.h"

namespace dice_replay {

// What a player's seat shows at a position of the playback.
struct SeatView {
    dice_record::Player player;
    std::optional<dice_record::Roll> latest;  // the player's latest roll shown so far
};

class ReplaySteps {
  public:
    explicit ReplaySteps(dice_record::Record record);

    const dice_record::Record& record() const { return record_; }
    // Rolls shown so far: 0 (none) .. rollCount().
    int position() const { return position_; }
    int rollCount() const { return static_cast<int>(record_.rolls.size()); }
    bool atStart() const { return position_ == 0; }
    bool atEnd() const { return position_ == rollCount(); }

    // One roll forward or back; false (and nothing changes) at the end or the start.
    bool next();
    bool previous();
    void rewind() { position_ = 0; }

    // The roll shown last, none at the start.
    std::optional<dice_record::Roll> currentRoll() const;
    // Index into record().players of the player who made the current roll, -1 for none.
    int currentPlayer() const;
    // Every player in record order, with their latest roll up to the position.
    std::vector<SeatView> seats() const;
    // The result is shown once every roll has been.
    bool resultShown() const { return atEnd(); }

  private:
    dice_record::Record record_;
    int position_ = 0;
};

// Automatic playback: while playing, each tick shows the next roll; at the end it stops by
// itself. The window ticks it from a timer.
class Playback {
  public:
    explicit Playback(ReplaySteps& steps) : steps_(steps) {}

    bool playing() const { return playing_; }
    // Starts playing; from the end it starts again from the beginning. False when there is
    // nothing to play (a record without rolls).
    bool play();
    void pause() { playing_ = false; }
    // Shows the next roll while playing; stops at the end. True when a roll was shown.
    bool tick();

  private:
    ReplaySteps& steps_;
    bool playing_ = false;
};

}  // namespace dice_replay
