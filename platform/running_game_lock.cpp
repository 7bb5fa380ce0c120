#include "platform/running_game_lock.h"

#include <QString>

#include "platform/instance_lock.h"

namespace platform {

std::string RunningGameLockName(const std::string& programPath, int32_t userNumber) {
    const size_t slash = programPath.find_last_of("\\/");
    std::string file = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
    // Only a '.' inside the file name ends it; one in a folder name does not count.
    const size_t dot = file.find_last_of('.');
    if (dot != std::string::npos) file.resize(dot);
    // The name may hold GBK bytes (Chinese file names): upper-case the ASCII letters only,
    // leaving double-byte characters intact.
    std::string name = file + std::to_string(userNumber);
    for (char& c : name) {
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
    return name;
}

std::string RunningGameLockPath(const std::string& name) {
    return InstanceLock::LockFilePath(QString::fromLocal8Bit(name)).toLocal8Bit().toStdString();
}

bool RunningGameLockHeld(const std::string& name) {
    return InstanceLock::IsHeld(QString::fromLocal8Bit(name));
}

}  // namespace platform
