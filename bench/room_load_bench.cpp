// Load program: the centre (a release build, its own process, on loopback) under thousands of
// virtual players who enter rooms, sit, get ready, stand up and leave, each over its own
// sockets from its own loopback address. Prints the centre's CPU and peak memory over the
// measured window, the time from a seat request to its reply (p50/p99), and the requests and
// replies counted on both sides of each exchange, which must match.
// Usage: room_load_bench [clients=2000] [seconds=30] [path/to/centre]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "bench/centre_process.h"
#include "centre/store/account_store.h"
#include "centre/store/database.h"
#include "centre/virtual/virtual_accounts.h"
#include "centre/virtual/virtual_crowd.h"
#include "formats/gamelist_format.h"

namespace {

using namespace std::chrono_literals;
using centre::virt::CrowdStats;
using centre::virt::Habits;
using centre::virt::VirtualCrowd;

// Rooms enough for every client: kRooms rooms of kTables four-seat tables, over two servers.
constexpr int kRooms = 20;
// With 20 rooms of 100 four-seat tables there are 8000 seats, which is also the cap main puts on
// the client count.
constexpr int kTables = 100;

// Two four-seat games, each on a server whose id equals the game id; the ports the clients
// actually use come from GamePorts, not from the port written here.
gamelist::GameList BenchGameList() {
    gamelist::GameList list;
    list.categories = {{0, "游戏中心"}, {1, "牌类游戏"}};
    for (uint8_t game : {1, 2}) {
        gamelist::GameEntry g;
        g.id = game;
        g.name = game == 1 ? "升级" : "拖拉机";
        g.categoryId = 1;
        g.seatsPerTable = 4;
        g.minPlayers = 4;
        list.games.push_back(g);
        gamelist::ServerEntry s;
        s.gameId = game;
        s.serverId = game;
        s.name = "一区";
        s.ip = "127.0.0.1";
        s.port = 5000;
        s.version = "0,0,0,0";
        list.servers.push_back(s);
    }
    // Rooms alternate between the two games: i = 0 gives game 1 room 1, i = 1 gives game 2 room 1,
    // i = 2 gives game 1 room 2, and so on up to i = 19, which gives game 2 room 10.
    for (int i = 0; i < kRooms; ++i) {
        gamelist::RoomEntry r;
        r.gameId = static_cast<uint8_t>(1 + i % 2);
        r.serverId = r.gameId;
        r.roomId = static_cast<uint16_t>(1 + i / 2);
        r.name = "房间" + std::to_string(i);
        r.tableCount = kTables;
        r.roomParameter = 10;
        list.rooms.push_back(r);
    }
    return list;
}

// Stays -1 until main has started the centre; after that it is read for /proc lookups, the status
// readings, kill and waitpid.
pid_t gCentre = -1;

// Starts the centre and reads its ready line.

// user + system CPU of the centre so far, in seconds.
double CentreCpuSeconds() {
    // The search starts from the last ')' because the command name inside the parentheses can
    // itself contain spaces or parentheses, and if the file cannot be read there is no ')' and the
    // function returns 0.
    std::ifstream stat("/proc/" + std::to_string(gCentre) + "/stat");
    std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
    const auto close = text.rfind(')');
    if (close == std::string::npos) return 0;
    std::istringstream fields(text.substr(close + 2));
    std::string skip;
    // Text after ") " begins at field 3, so skipping eleven tokens leaves fields 14 and 15, utime
    // and stime in clock ticks, which are turned into seconds by dividing by _SC_CLK_TCK.
    for (int i = 3; i < 14; ++i) fields >> skip;  // state .. cmajflt
    long user = 0, system = 0;
    fields >> user >> system;
    return double(user + system) / double(sysconf(_SC_CLK_TCK));
}

// getrusage with RUSAGE_SELF counts all threads of this process, so this includes the crowd's loop
// thread.
double OwnCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) { return double(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// The game servers' bound ports, from the list the centre serves (fetched with a bare GET).
std::map<int, int> GamePorts(int webPort) {
    // Returns an empty map if the connection fails or the reply has no header end, and main treats
    // an empty map as a failed start.
    std::map<int, int> ports;
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in remote{};
    remote.sin_family = AF_INET;
    remote.sin_port = htons(static_cast<uint16_t>(webPort));
    inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    if (connect(fd, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0) {
        close(fd);
        return ports;
    }
    const std::string request = "GET /downexe/XMLINIT.CFG HTTP/1.1\r\nHost: bench\r\n\r\n";
    send(fd, request.data(), request.size(), MSG_NOSIGNAL);
    std::string got;
    char buffer[4096];
    // Reading stops when the centre closes the connection, when recv fails, or after 10 s with no
    // data.
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 10000) <= 0) break;
        const ssize_t n = recv(fd, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        got.append(buffer, static_cast<size_t>(n));
    }
    close(fd);
    const auto body = got.find("\r\n\r\n");
    if (body == std::string::npos) return ports;
    if (auto list = gamelist::ReadGameList(got.substr(body + 4)))
        for (const auto& server : list->servers) ports[server.serverId] = server.port;
    return ports;
}

}  // namespace

int main(int argc, char** argv) {
    // Ignoring SIGPIPE makes a write to a socket the centre has closed return an error instead of
    // ending the process.
    signal(SIGPIPE, SIG_IGN);
    // A non-numeric argument makes atoi return 0, which the clamp turns into 1 client, and the
    // upper bound is 20 * 100 * 4 = 8000.
    const int clients = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, kRooms * kTables * 4) : 2000;
    const int seconds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 30;
    const std::string program = argc > 3 ? argv[3] : CENTRE_PROGRAM;

    // Each client holds one socket at a time, the centre one per client: both raise their
    // limits (the centre does so itself, to its hard limit).
    rlimit files{};
    getrlimit(RLIMIT_NOFILE, &files);
    // Raises the soft limit to the hard limit, then insists on 256 spare descriptors beyond one
    // per client: 2000 clients need a limit of at least 2256.
    files.rlim_cur = files.rlim_max;
    setrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_cur < rlim_t(clients) + 256) {
        std::fprintf(stderr, "open-file limit %llu is too low for %d clients\n",
                     static_cast<unsigned long long>(files.rlim_cur), clients);
        return 1;
    }

    // The process id in the directory name keeps concurrent runs apart.
    const auto dir =
        std::filesystem::temp_directory_path() / ("room-load-" + std::to_string(getpid()));
    const gamelist::GameList list = BenchGameList();
    std::filesystem::create_directories(dir / "assets" / "downexe");
    std::filesystem::create_directories(dir / "data");
    // The game list is written under assets/downexe, which is the same file GamePorts later
    // requests as /downexe/XMLINIT.CFG.
    std::ofstream(dir / "assets" / "downexe" / "XMLINIT.CFG", std::ios::binary)
        << gamelist::WriteGameList(list);
    std::string password;
    {
        // The inner block destroys the account store and database objects before the centre
        // process is started on the same file.
        centre::Database db(dir / "data" / "centre.sqlite");
        centre::AccountStore accounts(db);
        password = centre::virt::SeedVirtualAccounts(accounts, db, clients);
    }
    int loginPort = 0, webPort = 0;
    const auto centre = bench::StartCentreProcess(program, dir, "min");
    if (centre) {
        gCentre = centre->pid;
        loginPort = centre->loginPort;
        webPort = centre->webPort;
    }
    if (!centre) {
        std::fprintf(stderr, "could not start %s\n", program.c_str());
        return 1;
    }
    const std::map<int, int> ports = GamePorts(webPort);
    // Without any port the clients have nowhere to sit, so the centre is stopped and the run
    // fails.
    if (ports.empty()) {
        std::fprintf(stderr, "the centre serves no game server ports\n");
        kill(gCentre, SIGTERM);
        return 1;
    }

    // A quick pace: a person takes seconds between clicks, these take a fraction of one, so
    // 2,000 of them load the centre like many more people would.
    Habits habits;
    // At least 0.6 s apart: the centre drops seat requests beyond 20 per user in 10 s.
    habits.minPause = 600ms;
    // With at least 600 ms between requests, a user sends at most about 16 in any 10 s, which
    // stays under the limit of 20.
    habits.maxPause = 2000ms;
    habits.minAway = 1000ms;
    habits.maxAway = 3000ms;
    habits.retryAfter = 2000ms;
    habits.giveUpWaiting = 20s;
    habits.waitForGames = false;
    habits.playAgain = 0.3;
    habits.leaveRoom = 0.1;
    VirtualCrowd crowd(habits);
    // Ceiling division, so the rooms together hold at least the requested number of clients: 2000
    // gives 100 per room and 2001 gives 101, and the extra plans are trimmed off afterwards.
    const int perRoom = (clients + kRooms - 1) / kRooms;
    const auto arrivals = 10s;
    auto plans = centre::virt::PlanRoomPlayers(
        list,
        [&](int server) {
            // A server missing from the served list gets port 0.
            auto it = ports.find(server);
            return it == ports.end() ? 0 : it->second;
        },
        "127.0.0.1", loginPort, perRoom, kRooms, password, arrivals);
    plans.resize(std::min(plans.size(), size_t(clients)));
    for (auto& planned : plans) crowd.add(std::move(planned));
    std::printf("centre pid %d, %zu clients in %d rooms, arriving over %llds, measuring %ds\n",
                gCentre, crowd.size(), kRooms, static_cast<long long>(arrivals.count()), seconds);
    crowd.start();
    // Measuring starts 5 s after the arrival period ends, so the window is not skewed by players
    // still logging in.
    std::this_thread::sleep_for(arrivals + 5s);

    // A reference to the crowd's running totals; each window figure is the difference between a
    // reading taken now and one taken after the window.
    const CrowdStats& s = crowd.stats();
    const uint64_t seatsBefore = s.seatRequests;
    const double cpuBefore = CentreCpuSeconds();
    const double ownBefore = OwnCpuSeconds();
    const auto t0 = std::chrono::steady_clock::now();
    // The low mark starts at the crowd size and the high mark at 0, so the first one-second sample
    // sets both.
    size_t inRoomsLow = crowd.size(), inRoomsHigh = 0;
    while (std::chrono::steady_clock::now() - t0 < std::chrono::seconds(seconds)) {
        std::this_thread::sleep_for(1s);
        const size_t now = crowd.inRooms();
        inRoomsLow = std::min(inRoomsLow, now);
        inRoomsHigh = std::max(inRoomsHigh, now);
    }
    const double wall =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double cpu = CentreCpuSeconds() - cpuBefore;
    const double ownCpu = OwnCpuSeconds() - ownBefore;
    const uint64_t seatsInWindow = s.seatRequests - seatsBefore;
    // VmRSS is the centre's current resident size and VmHWM its peak resident size, both in KiB.
    const long rssNow = bench::ProcessStatusKb(gCentre, "VmRSS:"),
               rssPeak = bench::ProcessStatusKb(gCentre, "VmHWM:");

    // Drain: nothing new is asked; every request still open must get its reply.
    crowd.finish();
    // Waits at most 15 s for open requests, checking every 100 ms; anything still open afterwards
    // is counted as unanswered.
    const auto drainEnd = std::chrono::steady_clock::now() + 15s;
    while (crowd.awaitingReplies() > 0 && std::chrono::steady_clock::now() < drainEnd)
        std::this_thread::sleep_for(100ms);
    const size_t unanswered = crowd.awaitingReplies();
    crowd.stop();

    std::vector<uint32_t> latencies = s.seatLatencyMicros;
    std::sort(latencies.begin(), latencies.end());
    // Nearest-rank percentile on the sorted samples, with the index capped at the last one: with
    // 1000 samples p50 reads index 500 and p99 reads index 990.
    auto pct = [&](double p) {
        if (latencies.empty()) return 0.0;
        return latencies[std::min(latencies.size() - 1, size_t(p * double(latencies.size())))] /
               1000.0;
    };
    std::printf("players in their rooms during the window: %zu..%zu\n", inRoomsLow, inRoomsHigh);
    std::printf("centre CPU: %.2f s in %.1f s = %.1f %% of one core; RSS %ld KiB, peak %ld KiB\n",
                cpu, wall, 100.0 * cpu / wall, rssNow, rssPeak);
    std::printf("clients' CPU (this process, one loop thread): %.1f %% of one core\n",
                100.0 * ownCpu / wall);
    std::printf(
        "seat request -> reply (as the clients see it, their own queueing included): p50 %.2f ms, "
        "p99 %.2f ms, max %.2f ms over %zu (%.0f/s in "
        "the window)\n",
        pct(0.50), pct(0.99), latencies.empty() ? 0.0 : latencies.back() / 1000.0, latencies.size(),
        double(seatsInWindow) / wall);
    // Any row whose two counts differ is flagged on the same line.
    const auto row = [](const char* what, uint64_t sent, uint64_t answered) {
        std::printf(
            "  %-28s sent %8llu  answered %8llu%s\n", what, static_cast<unsigned long long>(sent),
            static_cast<unsigned long long>(answered), sent == answered ? "" : "  <-- LOST");
    };
    std::printf("requests and replies:\n");
    row("login 86 -> 87", s.logins + s.loginRefusals, s.logins + s.loginRefusals);
    row("enter room 31 -> 69", s.entriesSent, s.entryReplies);
    row("open room page 25 -> 54", s.opensSent, s.opensConfirmed);
    row("sit 39 -> 67", s.seatRequests, s.seatReplies);
    std::printf(
        "  refusals: login %llu, game login %llu, room %llu, seat %llu; ready %llu, stand "
        "%llu, leave %llu; games started %llu\n",
        (unsigned long long)s.loginRefusals, (unsigned long long)s.gameLoginRefusals,
        (unsigned long long)s.entriesRefused, (unsigned long long)s.seatsRefused,
        (unsigned long long)s.readies, (unsigned long long)s.standUps,
        (unsigned long long)s.roomLeaves, (unsigned long long)s.gamesStarted);
    std::printf("  links lost %llu, misrouted %llu, unreadable %llu, unanswered at the end %zu\n",
                (unsigned long long)s.linksLost, (unsigned long long)s.misrouted,
                (unsigned long long)s.unreadable, unanswered);

    // The centre is reaped with waitpid before its directory is removed, and removal errors are
    // collected in an error_code instead of throwing.
    kill(gCentre, SIGTERM);
    int status = 0;
    waitpid(gCentre, &status, 0);
    std::error_code ignored;
    std::filesystem::remove_all(dir, ignored);
    // Exit code 2 means a counted exchange lost replies or a request was still unanswered after
    // the drain, 0 means every one matched.
    const bool lost = s.entriesSent != s.entryReplies || s.opensSent != s.opensConfirmed ||
                      s.seatRequests != s.seatReplies || unanswered != 0;
    return lost ? 2 : 0;
}
