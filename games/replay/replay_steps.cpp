/*
 * Walks a record's rolls with one position counter and derives every view from it on demand.
 * Playback moves the same ReplaySteps it references, so manual steps and timer ticks share that
 * one position.
 */
#include "games/replay/replay_steps.h"

namespace dice_replay {

ReplaySteps::ReplaySteps(dice_record::Record record) : record_(std::move(record)) {}

bool ReplaySteps::next() {
    if (atEnd()) return false;
    ++position_;
    return true;
}

bool ReplaySteps::previous() {
    if (atStart()) return false;
    --position_;
    return true;
}

std::optional<dice_record::Roll> ReplaySteps::currentRoll() const {
    if (atStart()) return std::nullopt;
    // Position n has shown rolls[0..n-1], so at position 3 the current roll is rolls[2].
    return record_.rolls[static_cast<size_t>(position_ - 1)];
}

int ReplaySteps::currentPlayer() const {
    const auto roll = currentRoll();
    if (!roll) return -1;
    for (size_t i = 0; i < record_.players.size(); ++i)
        if (record_.players[i].seat == roll->seat) return static_cast<int>(i);
    return -1;
}

std::vector<SeatView> ReplaySteps::seats() const {
    std::vector<SeatView> views;
    views.reserve(record_.players.size());
    for (const auto& player : record_.players) views.push_back({player, std::nullopt});
    // Later rolls overwrite earlier ones, so each seat ends with the last of its rolls shown so
    // far.
    for (int i = 0; i < position_; ++i) {
        const auto& roll = record_.rolls[static_cast<size_t>(i)];
        for (auto& view : views)
            if (view.player.seat == roll.seat) view.latest = roll;
    }
    return views;
}

bool Playback::play() {
    if (steps_.rollCount() == 0) return false;
    if (steps_.atEnd()) steps_.rewind();
    playing_ = true;
    return true;
}

bool Playback::tick() {
    if (!playing_) return false;
    const bool moved = steps_.next();
    // Checked after the move, so the tick that shows the last roll also stops playback.
    if (steps_.atEnd()) playing_ = false;
    return moved;
}

}  // namespace dice_replay
