#pragma once
// The lock a running game program holds while it runs, one per program and user: the hall tests
// it before closing, the game takes it at start. Both sides build the name and the lock file's
// path with these functions only.
#include <cstdint>
#include <string>

namespace platform {

// The program file's name between the last '\' (or '/') and the last '.', the user number in
// decimal appended, upper-cased: "\\games\\Chess.exe", 100005 -> "CHESS100005". A name without
// '.' keeps the whole file name.
std::string RunningGameLockName(const std::string& programPath, int32_t userNumber);
// The lock file for `name`: in $XDG_RUNTIME_DIR, else under /tmp with the user id in its name
// (the rule of every lock file of ours, see InstanceLock).
std::string RunningGameLockPath(const std::string& name);
// True while some process holds the lock (tries LOCK_EX|LOCK_NB and releases at once).
bool RunningGameLockHeld(const std::string& name);

}  // namespace platform
