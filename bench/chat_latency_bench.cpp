// Load program: one room of N simulated halls on the stand-in centre (in this process, over
// real loopback sockets), each logged in on the game server, in the room and joined to its
// chat. A staff hall (not rate-limited) says L lines; every hall's chat link is read by one
// epoll thread. Prints, from the moment a line is written to the moment it is read off each
// hall's socket, p50/p99/max over all (line, hall) pairs, the same for the last hall of each
// line, and the centre loop thread's CPU time. The centre does not pace what it sends, so the
// floor is 0 here; a real hall's paced send queue adds up to its pacing before a line leaves.
// Usage: chat_latency_bench [halls=1000] [lines=50]
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/epoll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "bench/centre_process.h"
#include "centre/centre_app.h"
#include "centre/chat/chat_server.h"
#include "centre/core/frame_codec.h"
#include "centre/game/game_servers.h"
#include "centre/store/account_store.h"
#include "centre/store/password_hash.h"
#include "formats/gamelist_format.h"
#include "net/messages/chat.h"
#include "net/messages/game_server_login.h"
#include "net/messages/room_entry.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
namespace chat = net::chat;

constexpr int kServer = 1, kRoom = 1;
const char* const kPassword = "Bench2026ok";

// Hall n's source address, as if each hall were its own machine: 127.1.x.y.
std::string HallAddress(int n) {
    return "127.1." + std::to_string(n / 250) + "." + std::to_string(2 + n % 250);
}

bool Send(int fd, net::Packet& message) {
    const std::vector<uint8_t> frame = centre::EncodeFrame(message);
    size_t done = 0;
    while (done < frame.size()) {
        const ssize_t n = ::send(fd, frame.data() + done, frame.size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

bool ReadExactly(int fd, uint8_t* out, size_t n, int timeoutMs) {
    size_t done = 0;
    while (done < n) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) <= 0) return false;
        const ssize_t got = ::recv(fd, out + done, n - done, 0);
        if (got <= 0) return false;
        done += static_cast<size_t>(got);
    }
    return true;
}

// The next packet of `type` on a blocking link; others are skipped.
std::unique_ptr<net::Packet> NextOfType(int fd, int32_t type, int timeoutMs = 10000) {
    for (;;) {
        uint8_t word[4];
        if (!ReadExactly(fd, word, 4, timeoutMs)) return nullptr;
        const centre::LengthWord length = centre::ClassifyLengthWord(word);
        if (length.kind == centre::LengthKind::kKeepAlive) continue;
        if (length.kind == centre::LengthKind::kBad) return nullptr;
        uint8_t payload[net::kWireSize];
        if (!ReadExactly(fd, payload, static_cast<size_t>(length.length), timeoutMs))
            return nullptr;
        auto packet = centre::DecodePayload(payload, length.length);
        if (packet && packet->type == type) return packet;
    }
}

struct Hall {
    int32_t number = 0;
    int gameFd = -1, chatFd = -1;
};

// Logs in on the game server, enters the room and joins its chat.
bool Enter(Hall& hall, const std::string& from, const std::string& account,
           const std::string& password, centre::CentreApp& app) {
    hall.gameFd = bench::ConnectFrom(from, app.gameServerPort(kServer));
    if (hall.gameFd < 0) return false;
    net::game_login::Request login;
    login.userNumber = net::kGuestUserNumber;
    login.clientKind = 1;
    login.accountName = account;
    login.password = password;
    auto loginMessage = net::game_login::ToLayout(login);
    if (!Send(hall.gameFd, loginMessage) ||
        !NextOfType(hall.gameFd, net::msg::kGameServerLoginReply))
        return false;
    net::room_entry::Request enter;
    enter.userNumber = hall.number;
    enter.server = kServer;
    enter.room = kRoom;
    auto enterMessage = net::room_entry::ToLayout(enter);
    if (!Send(hall.gameFd, enterMessage)) return false;
    auto reply = NextOfType(hall.gameFd, net::msg::kEnterRoomReply);
    const auto entered = reply ? net::UnpackAs<net::EnterRoomReply>(*reply) : std::nullopt;
    if (!entered || !net::room_entry::FromLayout(*entered).entered()) return false;
    hall.chatFd = bench::ConnectFrom(from, app.chatPort());
    if (hall.chatFd < 0) return false;
    net::Msg1501 join = chat::ToLayout(chat::Join{hall.number, 1, kServer, kRoom, 1, account, ""});
    join.routeSlot = 5;
    return Send(hall.chatFd, join);
}

template <class T>
T OnLoop(centre::CentreApp& app, std::function<T()> work) {
    std::promise<T> result;
    app.post([&] { result.set_value(work()); });
    return result.get_future().get();
}

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * (v.size() - 1) + 0.5))];
}

// Reads and drops what arrives on the halls' game links (each entry to the room is announced
// to every lobby of the server), as halls do: a lobby that leaves its link unread is closed.
class Drain {
  public:
    Drain() : epoll_(epoll_create1(0)), thread_([this] { run(); }) {}
    ~Drain() {
        stop_ = true;
        thread_.join();
        close(epoll_);
    }
    void add(int fd) {
        epoll_event e{};
        e.events = EPOLLIN;
        e.data.fd = fd;
        epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &e);
    }

  private:
    void run() {
        epoll_event events[256];
        uint8_t scratch[65536];
        while (!stop_) {
            const int n = epoll_wait(epoll_, events, 256, 50);
            for (int i = 0; i < n; ++i)
                while (::recv(events[i].data.fd, scratch, sizeof scratch, MSG_DONTWAIT) > 0) {
                }
        }
    }
    int epoll_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

// Reads every hall's chat link and notes when each line arrives.
class Receiver {
  public:
    Receiver(const std::vector<Hall>& halls, int lines)
        : halls_(halls), sentAt_(lines), arrived_(lines), lastArrival_(lines) {
        epoll_ = epoll_create1(0);
        buffers_.resize(halls.size());
        for (size_t i = 0; i < halls.size(); ++i) {
            epoll_event e{};
            e.events = EPOLLIN;
            e.data.u64 = i;
            epoll_ctl(epoll_, EPOLL_CTL_ADD, halls[i].chatFd, &e);
        }
        thread_ = std::thread([this] { run(); });
    }
    ~Receiver() {
        stop_ = true;
        thread_.join();
        close(epoll_);
    }
    void sent(int line) {
        sentAt_[line].store(Clock::now().time_since_epoch().count(), std::memory_order_release);
    }
    int arrivals(int line) const { return arrived_[line].load(); }
    std::vector<double> latencies() {
        std::lock_guard lock(mutex_);
        return latencies_;
    }
    std::vector<double> lastArrivals() const {
        std::vector<double> out;
        for (const auto& v : lastArrival_) out.push_back(v.load() / 1e6);
        return out;
    }

  private:
    void run() {
        std::vector<epoll_event> events(256);
        while (!stop_) {
            const int n = epoll_wait(epoll_, events.data(), static_cast<int>(events.size()), 50);
            for (int i = 0; i < n; ++i) read(events[i].data.u64);
        }
    }
    void read(size_t hall) {
        std::vector<uint8_t>& buffer = buffers_[hall];
        uint8_t chunk[16384];
        const ssize_t got = ::recv(halls_[hall].chatFd, chunk, sizeof chunk, MSG_DONTWAIT);
        if (got <= 0) return;
        const auto now = Clock::now().time_since_epoch().count();
        buffer.insert(buffer.end(), chunk, chunk + got);
        size_t at = 0;
        while (buffer.size() - at >= 4) {
            const centre::LengthWord length = centre::ClassifyLengthWord(buffer.data() + at);
            if (length.kind == centre::LengthKind::kKeepAlive) {
                at += 4;
                continue;
            }
            if (length.kind == centre::LengthKind::kBad) {
                buffer.clear();
                return;
            }
            if (buffer.size() - at < 4 + static_cast<size_t>(length.length)) break;
            auto packet = centre::DecodePayload(buffer.data() + at + 4, length.length);
            at += 4 + static_cast<size_t>(length.length);
            if (!packet || packet->type != net::msg::kMsg1513) continue;
            const auto line = net::UnpackAs<net::Msg1513>(*packet);
            if (!line) continue;
            const int index = std::atoi(chat::RoomLineFrom(*line).text.c_str());
            if (index < 0 || index >= static_cast<int>(sentAt_.size())) continue;
            const int64_t latency = now - sentAt_[index].load(std::memory_order_acquire);
            {
                std::lock_guard lock(mutex_);
                latencies_.push_back(latency / 1e6);
            }
            int64_t last = lastArrival_[index].load();
            while (latency > last && !lastArrival_[index].compare_exchange_weak(last, latency)) {
            }
            ++arrived_[index];
        }
        buffer.erase(buffer.begin(), buffer.begin() + static_cast<long>(at));
    }

    const std::vector<Hall>& halls_;
    std::vector<std::atomic<int64_t>> sentAt_;  // steady-clock ticks (ns)
    std::vector<std::atomic<int>> arrived_;
    std::vector<std::atomic<int64_t>> lastArrival_;
    std::vector<std::vector<uint8_t>> buffers_;  // receiver thread only
    std::mutex mutex_;                           // guards latencies_
    std::vector<double> latencies_;              // ms
    int epoll_ = -1;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const int halls = argc > 1 ? std::atoi(argv[1]) : 1000;
    const int lines = argc > 2 ? std::atoi(argv[2]) : 50;
    const auto dir =
        std::filesystem::temp_directory_path() / ("chat-latency-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "assets" / "downexe");

    // One game, one server, one room with a place for every hall.
    gamelist::GameList list;
    list.categories = {{0, "游戏中心"}, {1, "牌类游戏"}};
    gamelist::GameEntry game;
    game.id = 1;
    game.name = "斗地主";
    game.categoryId = 1;
    game.seatsPerTable = 2;
    list.games = {game};
    gamelist::ServerEntry server;
    server.gameId = 1;
    server.serverId = kServer;
    server.name = "一区";
    server.ip = "127.0.0.1";
    list.servers = {server};
    gamelist::RoomEntry room;
    room.gameId = 1;
    room.serverId = kServer;
    room.roomId = kRoom;
    room.name = "压测房间";
    room.tableCount = static_cast<uint16_t>(halls / 2 + 1);
    list.rooms = {room};
    std::ofstream(dir / "assets" / "downexe" / "XMLINIT.CFG", std::ios::binary)
        << gamelist::WriteGameList(list);

    centre::CentreConfig config;
    config.dataDir = dir / "data";
    config.assetsDir = dir / "assets";
    config.loginPort = config.webPort = config.chatPort = config.servicePort = 0;
    config.gamePortBase = 0;
    config.passwordCost = centre::PasswordCost::kMinimal;
    centre::CentreApp app(config);
    app.start();
    std::thread loop([&] { app.run(); });

    const std::string hash = centre::HashPassword(kPassword, centre::PasswordCost::kMinimal);
    std::vector<Hall> listeners(static_cast<size_t>(halls));
    OnLoop<int>(app, [&] {
        for (int i = 0; i < halls; ++i) {
            centre::Account a;
            a.name = "bench" + std::to_string(i);
            a.nickname = "压测" + std::to_string(i);
            a.passwordHash = hash;
            a.silver = 10000;
            listeners[static_cast<size_t>(i)].number = app.gameServers().accounts().createPlayer(a);
        }
        return 0;
    });

    const auto setupStart = Clock::now();
    Drain drain;
    for (int i = 0; i < halls; ++i) {
        Hall& hall = listeners[static_cast<size_t>(i)];
        if (!Enter(hall, HallAddress(i), "bench" + std::to_string(i), kPassword, app)) {
            std::fprintf(stderr, "hall %d could not enter the room\n", i);
            return 1;
        }
        drain.add(hall.gameFd);
    }
    Hall staff;
    staff.number = 700000;
    if (!Enter(staff, "127.0.0.1", "staff00", "Staff2026ok", app)) {
        std::fprintf(stderr, "the staff hall could not enter the room\n");
        return 1;
    }
    drain.add(staff.gameFd);
    for (int i = 0; i < 500; ++i) {
        if (OnLoop<size_t>(app, [&] { return app.chatServer().joinedCount(); }) ==
            static_cast<size_t>(halls + 1))
            break;
        std::this_thread::sleep_for(10ms);
    }
    std::printf("%d halls in the room and joined in %.1f s\n", halls,
                std::chrono::duration<double>(Clock::now() - setupStart).count());

    Receiver receiver(listeners, lines);
    const double cpuBefore = OnLoop<double>(app, ThreadCpuMs);
    const auto measureStart = Clock::now();
    for (int line = 0; line < lines; ++line) {
        chat::RoomLine said{staff.number, "",   std::to_string(line), 1, chat::kOrdinaryLineColour,
                            kServer,      kRoom};
        net::Msg1503 message = chat::ToRoomLine(said);
        receiver.sent(line);
        if (!Send(staff.chatFd, message)) return 1;
        const auto deadline = Clock::now() + 5s;
        while (receiver.arrivals(line) < halls && Clock::now() < deadline)
            std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(20ms);  // lines apart, as people talk
    }
    const double wallMs =
        std::chrono::duration<double, std::milli>(Clock::now() - measureStart).count();
    const double cpuMs = OnLoop<double>(app, ThreadCpuMs) - cpuBefore;

    const auto all = receiver.latencies();
    const auto last = receiver.lastArrivals();
    double load[3] = {};
    getloadavg(load, 3);
    std::printf("lines %d, arrivals %zu of %lld\n", lines, all.size(),
                static_cast<long long>(lines) * halls);
    std::printf("per hall:  p50 %.2f ms  p99 %.2f ms  max %.2f ms\n", Percentile(all, 0.5),
                Percentile(all, 0.99), Percentile(all, 1.0));
    std::printf("last hall: p50 %.2f ms  p99 %.2f ms  max %.2f ms\n", Percentile(last, 0.5),
                Percentile(last, 0.99), Percentile(last, 1.0));
    std::printf("centre loop CPU: %.1f ms for %d lines (%.2f ms a line, %.1f%% of %.0f ms)\n",
                cpuMs, lines, cpuMs / lines, 100.0 * cpuMs / wallMs, wallMs);
    std::printf("load average %.2f %.2f %.2f on %u cores\n", load[0], load[1], load[2],
                std::thread::hardware_concurrency());

    // Shutting the centre down with this many lobbies in one room recurses (a lobby's close
    // leaves the room, whose announcement overfills and closes the next lobby, ...) deep
    // enough to overflow the stack: end here, the figures are out.
    std::filesystem::remove_all(dir);
    std::fflush(stdout);
    std::_Exit(all.size() == static_cast<size_t>(lines) * halls ? 0 : 1);
}
