#include "platform/running_game_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace platform {

namespace {

// One safe path component: the name may come from a file name in a downloaded list.
std::string SafeComponent(const std::string& name) {
    std::string out = name;
    for (char& c : out) {
        const auto u = static_cast<unsigned char>(c);
        if (!(std::isalnum(u) || c == '_' || c == '-' || c == '.' || u >= 0x80)) c = '_';
    }
    if (out.empty() || out == "." || out == "..") out = "_" + out;
    return out;
}

}  // namespace

std::string RunningGameLockName(const std::string& programPath, int32_t userNumber) {
    const size_t slash = programPath.rfind('\\');
    std::string file = slash == std::string::npos ? programPath : programPath.substr(slash + 1);
    // The last '.' of the whole path, as long as it lies inside the file name.
    const size_t dot = programPath.rfind('.');
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash))
        file.resize(dot - (slash == std::string::npos ? 0 : slash + 1));
    std::string name = file + std::to_string(userNumber);
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return name;
}

std::string RunningGameLockPath(const std::string& name) {
    const std::string file = SafeComponent(name) + ".lock";
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat st {};
    if (runtime && *runtime && ::stat(runtime, &st) == 0 && S_ISDIR(st.st_mode))
        return std::string(runtime) + "/" + file;
    const std::string folder = "/tmp/tesselar-" + std::to_string(::getuid());
    ::mkdir(folder.c_str(), 0700);  // an existing folder is reused
    return folder + "/" + file;
}

bool RunningGameLockHeld(const std::string& name) {
    const std::string path = RunningGameLockPath(name);
    // O_NOFOLLOW: never probe through a link someone else planted.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (fd < 0) return false;
    const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
    ::close(fd);  // releases the probe lock if we took it
    return held;
}

}  // namespace platform
