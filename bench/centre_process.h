#pragma once
// What the centre's load programs share: the centre started as a process of its own on free
// ports, its memory figures, and connections from chosen loopback addresses (each client as if
// it were its own machine, so the centre's per-address limits apply as they would).
#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>

namespace bench {

struct CentreProcess {
    pid_t pid = -1;
    int loginPort = 0;
    int webPort = 0;
};

// Starts `program` with its data and assets under `dir`, every port free, the given password
// hashing cost; returns once it reports its ports. nullopt when it did not.
std::optional<CentreProcess> StartCentreProcess(const std::string& program,
                                                const std::filesystem::path& dir,
                                                const char* passwordCost);
// A "Key:" value (kB) of /proc/<pid>/status, such as "VmRSS:" or "VmHWM:"; -1 when not found.
long ProcessStatusKb(pid_t pid, const char* key);
// A socket bound to `from` and connected to 127.0.0.1:port; -1 on failure.
int ConnectFrom(const std::string& from, int port);

}  // namespace bench
