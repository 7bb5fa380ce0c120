#include "bench/centre_process.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <fstream>

namespace bench {

std::optional<CentreProcess> StartCentreProcess(const std::string& program,
                                                const std::filesystem::path& dir,
                                                const char* passwordCost) {
    int out[2];
    if (pipe(out) != 0) return std::nullopt;
    CentreProcess centre;
    centre.pid = fork();
    if (centre.pid == 0) {
        dup2(out[1], 1);
        close(out[0]);
        const std::string data = (dir / "data").string(), assets = (dir / "assets").string();
        execl(program.c_str(), program.c_str(), "--data", data.c_str(), "--assets", assets.c_str(),
              "--login-port", "0", "--web-port", "0", "--chat-port", "0", "--game-port-base", "0",
              "--service-port", "0", "--password-cost", passwordCost, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    FILE* ready = fdopen(out[0], "r");
    char line[256] = {};
    if (!fgets(line, sizeof line, ready)) return std::nullopt;
    if (std::sscanf(line, "centre ready login=%d web=%d", &centre.loginPort, &centre.webPort) != 2)
        return std::nullopt;
    return centre;
}

long ProcessStatusKb(pid_t pid, const char* key) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(key, 0) == 0) return std::stol(line.substr(std::strlen(key)));
    return -1;
}

int ConnectFrom(const std::string& from, int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    if (fd < 0) return -1;
    sockaddr_in local{}, remote{};
    local.sin_family = remote.sin_family = AF_INET;
    inet_pton(AF_INET, from.c_str(), &local.sin_addr);
    inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    remote.sin_port = htons(static_cast<uint16_t>(port));
    if (bind(fd, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

}  // namespace bench
