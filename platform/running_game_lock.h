#pragma once
// The lock a running game program holds for its user, and that the hall tests before it
// closes. Both sides build the name and the lock-file path here, so they always agree.
#include <cstdint>
#include <string>

namespace platform {

// The program path's file name between the last '\' and the last '.' (the whole rest when
// there is no '.' after the last '\'), followed by the user number, upper-cased:
// ("\games\ddz\ddz.exe", 1234) -> "DDZ1234".
std::string RunningGameLockName(const std::string& programPath, int32_t userNumber);

// The lock file for `name`: in $XDG_RUNTIME_DIR, or /tmp/tesselar-<uid> when that is not set.
std::string RunningGameLockPath(const std::string& name);

// True when some process holds the lock (tries LOCK_EX|LOCK_NB and releases at once).
bool RunningGameLockHeld(const std::string& name);

}  // namespace platform
