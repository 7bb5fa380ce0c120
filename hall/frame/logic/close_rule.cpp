/*
 * True at the first listed game whose running-game lock for this user is held; an empty list gives
 * false.
 */
#include "hall/frame/logic/close_rule.h"

#include "platform/running_game_lock.h"

namespace hall::frame {

bool GameProgramRunning(const gamelist::GameList& games, int32_t userNumber,
                        const LockHeldTest& lockHeld) {
    for (const gamelist::GameEntry& game : games.games) {
        if (lockHeld(platform::RunningGameLockName(game.programPath, userNumber))) return true;
    }
    return false;
}

}  // namespace hall::frame
