#pragma once
// Whether the hall may close: not while one of the listed games' programs runs for this user
// (its running-game lock is held). Checked only while the game link is up.
#include <QString>
#include <cstdint>
#include <functional>
#include <string>

#include "formats/gamelist_format.h"

namespace hall::frame {

inline const QString kCloseWhileGameRunsText = QStringLiteral("关闭大厅前，请先退出游戏！");

// Tests one lock name; the hall uses platform::RunningGameLockHeld.
using LockHeldTest = std::function<bool(const std::string& lockName)>;

// True when a listed game's program holds its running-game lock for `userNumber`.
bool GameProgramRunning(const gamelist::GameList& games, int32_t userNumber,
                        const LockHeldTest& lockHeld);

}  // namespace hall::frame
