/*
 * Builds the centre and runs it on one asio loop. start() creates the data directory and database,
 * connection limits, game list, web, service, game, chat and login servers, then optional virtual
 * players, each built after the objects it is handed. The web server binds first because every
 * later setting that carries webBase needs the port it actually got. io_, limits_, guards_ and
 * gameList_ are shared by several servers. run() drives the loop on the calling thread, stop()
 * posts shutDown() onto it, and the destructor stops the servers again, clients first, before the
 * members are destroyed.
 */
#include "centre/centre_app.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <thread>

#include "centre/chat/chat_server.h"
#include "centre/core/listener.h"
#include "centre/core/log.h"
#include "centre/game/account_desk.h"
#include "centre/game/game_servers.h"
#include "centre/game/room_games_port.h"
#include "centre/game/room_service.h"
#include "centre/game/table_games.h"
#include "centre/login/login_service.h"
#include "centre/login/login_throttle.h"
#include "centre/login/password_workers.h"
#include "centre/login/request_rate_limit.h"
#include "centre/service/service_seed.h"
#include "centre/service/service_server.h"
#include "centre/store/account_store.h"
#include "centre/store/database.h"
#include "centre/store/room_store.h"
#include "centre/store/seed.h"
#include "centre/virtual/virtual_accounts.h"
#include "centre/virtual/virtual_crowd.h"
#include "centre/web/dirconfig.h"
#include "centre/web/record_service.h"
#include "centre/web/web_server.h"
#include "formats/blessing_catalogue.h"
#include "net/gbk.h"

namespace centre {

bool MaySeedDemoAccounts(const CentreConfig& config) {
    if (config.demoAccounts) return true;
    std::error_code ec;
    const auto address = asio::ip::make_address(config.bindAddress, ec);
    return !ec && address.is_loopback();
}

CentreApp::CentreApp(CentreConfig config) : config_(std::move(config)) {}

CentreApp::~CentreApp() {
    // The players first: their thread must not outlive the servers it talks to.
    if (crowd_) crowd_->stop();
    if (web_) web_->stop();
    if (loginListener_) loginListener_->stop();
    // Game links first: a user leaving a room closes their chat link.
    if (gameServers_) gameServers_->stop();
    if (chat_) chat_->stop();
    if (service_) service_->stop();
    // The workers go before the objects their results are handed to.
    workers_.reset();
}

// These getters return 0 while their server does not exist, as before start() or after it threw
// part-way.
int CentreApp::loginPort() const { return loginListener_ ? loginListener_->port() : 0; }

int CentreApp::chatPort() const { return chat_ ? chat_->port() : 0; }

int CentreApp::gameServerPort(int serverId) const {
    return gameServers_ ? gameServers_->portOf(serverId) : 0;
}
int CentreApp::servicePort() const { return service_ ? service_->port() : 0; }

// A missing or unparseable file only warns and leaves gameList_ as it was; start() carries on.
void CentreApp::loadGameList() {
    const auto file = config_.assetsDir / "downexe" / "XMLINIT.CFG";
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        LogWarning("no game list at " + file.string() + "; the lobby will list no rooms");
        return;
    }
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (auto list = gamelist::ReadGameList(bytes)) {
        gameList_ = std::move(*list);
        LogInfo("game list: " + std::to_string(gameList_.rooms.size()) + " rooms");
    } else {
        LogWarning("game list " + file.string() + " is damaged; the lobby will list no rooms");
    }
}

// Must run after chat_ exists because it dereferences it; without a readable catalogue
// setBlessings is never called.
void CentreApp::loadBlessings() {
    const auto file = config_.assetsDir / "downexe" / std::string(blessing::kServedFileName);
    const blessing::ReadResult read = blessing::ReadCatalogueFile(file.string());
    if (!read.catalogue) {
        LogWarning("no readable blessing catalogue at " + file.string() +
                   "; blessings will be refused");
        return;
    }
    LogInfo("blessings: " + std::to_string(read.catalogue->blessings.size()));
    chat_->setBlessings(*read.catalogue);
}

void CentreApp::start() {
    std::error_code ec;
    // Failing to create the directory throws, since the database lives in it; failing to restrict
    // its permissions below only warns.
    std::filesystem::create_directories(config_.dataDir, ec);
    if (ec) throw std::runtime_error("cannot create " + config_.dataDir.string());
    // Password hashes and personal details live here: owner only.
    std::filesystem::permissions(config_.dataDir, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::replace, ec);
    if (ec) LogWarning("cannot make " + config_.dataDir.string() + " private: " + ec.message());
    db_ = std::make_unique<Database>(config_.dataDir / "centre.sqlite");
    accounts_ = std::make_unique<AccountStore>(*db_);
    // The "seeded" message is logged only when SeedIfNew returns true.
    if (!MaySeedDemoAccounts(config_))
        LogInfo("not seeding the demo accounts on a non-loopback address (see --demo-accounts)");
    else if (SeedIfNew(*accounts_))
        LogInfo("seeded staff and demo accounts");

    // The connection cap follows the raised open-file limit, and the reserve is cut to at most a
    // quarter of it: a cap of 1000 allows a reserve of at most 250.
    const size_t fileLimit = RaiseOpenFileLimit();
    ConnectionLimitSettings limitSettings;
    limitSettings.total = ConnectionCapForFileLimit(fileLimit);
    limitSettings.reserve = std::min(limitSettings.reserve, limitSettings.total / 4);
    limits_ = std::make_unique<ConnectionLimits>(limitSettings);
    LogInfo("open-file limit " + std::to_string(fileLimit) + ", at most " +
            std::to_string(limitSettings.total) + " connections");

    loadGameList();

    // Binds before anything else is configured because webBase, handed to the login, service and
    // game settings below, is built from the port actually bound.
    web_ = std::make_unique<WebServer>(io_, limits_.get());
    webPort_ = web_->bind(config_.bindAddress, config_.webPort);
    if (webPort_ <= 0)
        throw std::runtime_error("cannot listen for the web server on " + config_.bindAddress +
                                 ":" + std::to_string(config_.webPort));
    const std::string webBase = config_.webBase(webPort_);

    LoginSettings login;
    login.serviceHost = config_.serviceHost;
    login.servicePort = config_.servicePort;
    login.webBase = webBase;
    login.passwordCost = config_.passwordCost;
    loginService_ = std::make_unique<LoginService>(*accounts_, login);
    // Two workers: enough to keep the loop free, few enough that the memory each hash takes
    // (64 MiB at the interactive cost) stays bounded.
    workers_ = std::make_unique<PasswordWorkers>(
        io_, std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 2));
    throttle_ = std::make_unique<LoginThrottle>();
    registrations_ = std::make_unique<RequestRateLimit>(5, std::chrono::minutes(1));
    nameChecks_ = std::make_unique<RequestRateLimit>(30, std::chrono::minutes(1));
    hallLogins_ = std::make_unique<HallLogins>();
    // LoginGuards holds references to the loop and the objects built above, so they must all exist
    // first.
    guards_ = std::make_unique<LoginGuards>(
        LoginGuards{io_, *workers_, *throttle_, *registrations_, *nameChecks_, *hallLogins_});

    // The service server shares the login server's workers and throttle (its requests check
    // the same passwords); the login reply points at the port it bound.
    ServiceSettings serviceSettings;
    serviceSettings.passwordCost = config_.passwordCost;
    service_ =
        std::make_unique<ServiceServer>(io_, *db_, *loginService_, *guards_, serviceSettings);
    // Any error from open() ends start() with an exception naming the address and port.
    if (auto error = service_->open(config_.bindAddress, config_.servicePort, limits_.get()))
        throw std::runtime_error("cannot listen for the service server on " + config_.bindAddress +
                                 ":" + std::to_string(config_.servicePort) + ": " +
                                 error.message());
    loginService_->setServicePort(service_->port());
    // Recharge cards are seeded under the same address rule as the demo accounts, with one entry
    // per game in the list.
    if (MaySeedDemoAccounts(config_)) {
        std::vector<SeedGame> games;
        for (const auto& game : gameList_.games) games.push_back({game.id, game.name});
        ServiceStore store(*db_);
        if (SeedServiceIfNew(store, *accounts_, games)) LogInfo("seeded the recharge cards");
    }
    loginPortSettings_.countPageEntries = config_.countPageEntries;
    loginPortSettings_.noticeText = config_.noticeText;
    // A notice path of "NULL" passes through unchanged; any other is appended to webBase, so
    // "/notice.html" becomes webBase + "/notice.html".
    loginPortSettings_.noticeLink =
        config_.noticePath == "NULL" ? "NULL" : webBase + config_.noticePath;

    GameServerSettings gameSettings;
    gameSettings.webBase = webBase;
    gameServers_ = std::make_unique<GameServers>(io_, gameList_, *loginService_, *accounts_,
                                                 *guards_, limits_.get(), gameSettings);
    gameServers_->open(config_.bindAddress, config_.gamePortBase);
    roomStore_ = std::make_unique<RoomStore>(*db_);
    TableGameSettings tableSettings;
    tableSettings.servers = ServerFactsOf(gameList_);
    tableSettings.recordFolder = config_.recordDir();
    // Reads gameServers_ each time the table games call it, not once here.
    tableSettings.hallAddressOf = [this](int32_t user) {
        return gameServers_->roomHolderAddress(user);
    };
    tableGames_ = std::make_unique<TableGames>(io_, std::move(tableSettings),
                                               [this](const GameOutcome& outcome) {
                                                   // rooms_ is created after tableGames_, so an outcome
                                                   // reported while rooms_ is null is dropped.
                                                   if (rooms_) rooms_->finished(outcome);
                                               });
    tableGamesPort_ = std::make_unique<RoomGamesPort>(*tableGames_);
    rooms_ = std::make_unique<RoomService>(gameList_, *accounts_, *roomStore_, *tableGamesPort_);
    gameServers_->setTableGames(tableGames_.get());
    gameServers_->setRooms(rooms_.get());
    // A change of silver made through the service centre reaches the user's hall (101).
    service_->setSilverNotifier(gameServers_.get());
    // The hall's own account dialogs use the same store and checks as the service centre.
    accountDesk_ = std::make_unique<AccountDesk>(*service_);
    gameServers_->setAccountDesk(accountDesk_.get());
    chat_ = std::make_unique<ChatServer>(io_, *gameServers_, *db_, limits_.get());
    loadBlessings();
    chat_->open(config_.bindAddress, config_.chatPort);
    // A user leaving a room tells chat, and each staff announcement a game server receives is
    // passed on to chat with the sender's number.
    gameServers_->setLeaveObserver(
        [chat = chat_.get()](int32_t user, RoomKey) { chat->userLeft(user); });
    gameServers_->setAnnouncementObserver(
        [chat = chat_.get()](int32_t user, const net::Packet& received) {
            chat->staffAnnouncement(user, received);
        });

    // The factory runs once per accepted login connection; its counts callback queries the game
    // servers' occupancy each time it is called.
    loginListener_ = std::make_unique<Listener>(io_, "login", [this] {
        return std::make_unique<LoginConnection>(
            *loginService_, *guards_, [this] { return gameServers_->occupancy().counts(); },
            loginPortSettings_);
    });
    loginListener_->setIdleTimeout(kLoginIdleTimeout);
    loginListener_->setLimits(limits_.get());
    if (auto error = loginListener_->open(config_.bindAddress, config_.loginPort))
        throw std::runtime_error("cannot listen for logins on " + config_.bindAddress + ":" +
                                 std::to_string(config_.loginPort) + ": " + error.message());

    // Built after the login listener and chat server have bound, so the directory file advertises
    // their real ports; it is stored GBK-encoded.
    DirconfigParams dir;
    dir.serverName = config_.serverName;
    dir.serverCount = config_.serverCount;
    dir.host = config_.advertisedHost();
    dir.loginPort = loginListener_->port();
    dir.chatPort = chat_->port();
    dir.webBase = webBase;
    dir.replays = ReplayEntriesFor(gameList_);
    WebContent content;
    content.versionLine = config_.versionLine;
    content.dirconfigGbk = net::Utf8ToGbk(BuildDirconfig(dir));
    content.assetsDir = config_.assetsDir;
    // The list as served names the ports actually bound (with port 0, free ones).
    if (!gameList_.servers.empty())
        content.gameListFile = gamelist::WriteGameList(
            gameServers_->withBoundPorts(gameList_, config_.advertisedHost()));
    content.pages.webBase = webBase;
    // The table games write their records to recordDir(); their players fetch them here.
    records_ =
        std::make_unique<RecordService>(*loginService_, *workers_, *throttle_, config_.recordDir());
    // The handler keeps a raw pointer; records_ is declared before web_, so web_ is destroyed
    // first.
    content.records = [records = records_.get()](const HttpRequest& request) {
        return records->handle(request);
    };
    for (const auto& game : gameList_.games) content.pages.gameNames[game.id] = game.name;
    // Serving begins only once all content, game names included, is filled in; the virtual players
    // start after, when every port they use is bound.
    web_->serve(std::move(content));
    startVirtualPlayers();
}

void CentreApp::startVirtualPlayers() {
    if (config_.virtualPlayers <= 0) return;
    // They connect where a hall on this machine would; an address for every interface is
    // reached through loopback.
    std::string address = config_.bindAddress;
    if (address.empty() || address == "0.0.0.0") address = "127.0.0.1";
    // Called twice: first with an empty password only to count the players, then, after that many
    // virtual accounts are seeded, with the password SeedVirtualAccounts returned.
    const auto plan = [&](const std::string& password) {
        return virt::PlanRoomPlayers(
            gameList_, [this](int server) { return gameServers_->portOf(server); }, address,
            loginListener_->port(), config_.virtualPlayers, config_.virtualRooms, password,
            std::chrono::seconds(10));
    };
    const size_t count = plan("").size();
    // A plan with no players seeds no accounts and leaves crowd_ null.
    if (count == 0) return;
    const std::string password =
        virt::SeedVirtualAccounts(*accounts_, *db_, static_cast<int>(count));
    crowd_ = std::make_unique<virt::VirtualCrowd>(virt::Habits{});
    for (auto& planned : plan(password)) {
        planned.place.chatPort = chat_->port();  // they say something now and then
        crowd_->add(std::move(planned));
    }
    crowd_->start();
    LogInfo("virtual players: " + std::to_string(count));
}

void CentreApp::stopOnSignals() {
    signals_ = std::make_unique<asio::signal_set>(io_, SIGINT, SIGTERM);
    // shutDown() cancels this set, completing the wait with an error; the early return keeps that
    // from logging or shutting down again.
    signals_->async_wait([this](std::error_code ec, int signal) {
        if (ec) return;
        LogInfo("signal " + std::to_string(signal) + ": shutting down");
        shutDown();
    });
}

void CentreApp::run() {
    // Keeps run() going while no connection is open; released by shutDown().
    auto guard = asio::make_work_guard(io_);
    // Returns once shutDown() calls io_.stop(); until then the guard stops an idle loop from
    // returning.
    io_.run();
}

void CentreApp::stop() {
    // Posting moves shutDown() onto the loop thread, so it runs only while run() drives the loop.
    asio::post(io_, [this] { shutDown(); });
}

void CentreApp::shutDown() {
    // Makes repeated calls, as from a signal and stop() together, do nothing.
    if (stopped_) return;
    stopped_ = true;
    if (crowd_) crowd_->stop();
    if (signals_) signals_->cancel();
    if (loginListener_) loginListener_->stop();
    if (gameServers_) gameServers_->stop();
    if (chat_) chat_->stop();
    if (service_) service_->stop();
    if (web_) web_->stop();
    // Stopping the loop makes run() return even with handlers still queued.
    io_.stop();
}

}  // namespace centre
