#pragma once
// The whole stand-in centre in one object: the data file, the login server on the asio loop
// and the web server on the same loop, password work on a few worker threads. main() runs one;
// tests run one in-process.
#include <asio.hpp>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

#include "centre/config/centre_config.h"
#include "centre/core/connection_limits.h"
#include "centre/login/login_connection.h"
#include "centre/login/online_counts.h"
#include "formats/gamelist_format.h"

namespace centre {

class Database;
class AccountStore;
class LoginService;
class Listener;
class WebServer;
class PasswordWorkers;
class LoginThrottle;
class RecordService;
class RequestRateLimit;
class HallLogins;
class GameServers;
class AccountDesk;
class ChatServer;
class ServiceServer;
class RoomStore;
class TableGames;
class TableGamePort;
class RoomService;
namespace virt {
class VirtualCrowd;
}

// A login-port connection that sends no frame for this long is closed (the hall's heartbeat
// comes every 60 s).
inline constexpr std::chrono::minutes kLoginIdleTimeout{3};

// Whether the demo and staff accounts, whose passwords are published, may be seeded: only
// on a loopback address unless asked for.
bool MaySeedDemoAccounts(const CentreConfig& config);

class CentreApp {
  public:
    explicit CentreApp(CentreConfig config);
    ~CentreApp();

    // Opens and seeds the data file, reads the game list, binds every port and starts the web
    // thread. Throws std::runtime_error with a readable reason on failure.
    void start();
    int loginPort() const;
    int webPort() const { return webPort_; }
    int chatPort() const;
    // The port bound for the game server of a server record; 0 when it has none.
    int gameServerPort(int serverId) const;

    // The game servers (start a game, look at the rooms). Loop thread only: see post().
    GameServers& gameServers() { return *gameServers_; }
    // The chat server (tests look at who joined). Loop thread only.
    ChatServer& chatServer() { return *chat_; }
    // Runs work on the loop thread.
    void post(std::function<void()> work) { asio::post(io_, std::move(work)); }
    // The loop everything above runs on (for objects that keep timers on it).
    asio::io_context& loop() { return io_; }
    int servicePort() const;
    // The service server, for wiring its silver notifier (see centre/service/silver_notifier.h).
    ServiceServer* serviceServer() { return service_.get(); }

    // Stops the loop on SIGINT and SIGTERM.
    void stopOnSignals();
    // Runs the loop on the calling thread until stop().
    void run();
    // Closes the listeners and the web server and ends run(). Callable from any thread.
    void stop();

    // The virtual players' crowd; null when --virtual-players is 0.
    virt::VirtualCrowd* virtualPlayers() { return crowd_.get(); }

    const CentreConfig& config() const { return config_; }

  private:
    void loadGameList();
    void loadBlessings();  // after chat_ exists
    void startVirtualPlayers();
    void shutDown();  // loop thread

    CentreConfig config_;
    // Before the loop: connections still queued in it free their places when it goes.
    std::unique_ptr<ConnectionLimits> limits_;
    asio::io_context io_;
    std::unique_ptr<asio::signal_set> signals_;
    std::unique_ptr<Database> db_;
    std::unique_ptr<AccountStore> accounts_;
    std::unique_ptr<LoginService> loginService_;
    std::unique_ptr<PasswordWorkers> workers_;
    std::unique_ptr<LoginThrottle> throttle_;
    std::unique_ptr<RequestRateLimit> registrations_;
    std::unique_ptr<RequestRateLimit> nameChecks_;
    std::unique_ptr<HallLogins> hallLogins_;
    std::unique_ptr<LoginGuards> guards_;
    std::unique_ptr<RecordService> records_;  // answers the web server's /records/
    std::unique_ptr<ServiceServer> service_;
    LoginPortSettings loginPortSettings_;
    gamelist::GameList gameList_;
    std::unique_ptr<GameServers> gameServers_;
    // The rooms and their games; gone before the game servers, whose links call them.
    std::unique_ptr<RoomStore> roomStore_;
    std::unique_ptr<TableGames> tableGames_;
    std::unique_ptr<TableGamePort> tableGamesPort_;
    std::unique_ptr<RoomService> rooms_;
    std::unique_ptr<AccountDesk> accountDesk_;  // after gameServers_: destroyed first
    std::unique_ptr<ChatServer> chat_;
    std::unique_ptr<Listener> loginListener_;
    std::unique_ptr<WebServer> web_;
    // Clients of the servers above, on a loop and thread of their own; stopped first.
    std::unique_ptr<virt::VirtualCrowd> crowd_;
    int webPort_ = 0;
    bool stopped_ = false;
};

}  // namespace centre
