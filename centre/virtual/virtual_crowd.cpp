/*
 * Builds the list of virtual players and runs them all on one asio loop owned by a single
 * background thread. PlanRoomPlayers turns a game list into PlayerPlans; each plan has an account
 * from the virtual range, a room and a start delay. add() turns each plan into a VirtualPlayer
 * before start(). start() launches the thread. Every later touch of the players (finish, the
 * counts, stop) is posted onto that loop, so player state is only ever read or changed on the loop
 * thread.
 */
#include "centre/virtual/virtual_crowd.h"

#include <future>
#include <random>

#include "centre/virtual/virtual_accounts.h"
#include "net/gbk.h"

namespace centre::virt {

asio::ip::address PlayerSourceAddress(int index) {
    const auto a = static_cast<unsigned>(index / 250) & 0xFF;
    const auto b = 2 + static_cast<unsigned>(index % 250);
    return asio::ip::address_v4((127u << 24) | (77u << 16) | (a << 8) | b);
}

std::vector<PlayerPlan> PlanRoomPlayers(const gamelist::GameList& list,
                                        const std::function<int(int)>& portOf,
                                        const std::string& serverAddress, int loginPort,
                                        int perRoom, int maxRooms, const std::string& password,
                                        Millis spread) {
    std::vector<PlayerPlan> plans;
    std::error_code ec;
    const asio::ip::address server = asio::ip::make_address(serverAddress, ec);
    if (ec) return plans;
    const bool loopback = server.is_loopback();
    // The seed depends only on loginPort, so planning twice with the same port gives the same
    // start delays.
    std::mt19937 random(static_cast<uint32_t>(loginPort) * 2654435761u);
    // `index` runs on across rooms, so with perRoom = 3 the first used room gets accounts 0..2 and
    // the second 3..5. Rooms skipped below use no accounts and do not count toward maxRooms.
    int rooms = 0, index = 0;
    for (const gamelist::RoomEntry& room : list.rooms) {
        if (rooms >= maxRooms) break;
        const int port = portOf(room.serverId);
        if (port <= 0 || room.tableCount == 0) continue;
        const gamelist::GameEntry* game = nullptr;
        // If several games share the id, the last one in the list is used.
        for (const auto& g : list.games)
            if (g.id == room.gameId) game = &g;
        if (!game || game->seatsPerTable == 0) continue;
        // Stays 0 when no server entry matches both the server id and the game id.
        int roomBase = 0;
        for (const auto& s : list.servers)
            if (s.serverId == room.serverId && s.gameId == room.gameId) roomBase = s.roomBase;
        ++rooms;
        for (int i = 0; i < perRoom; ++i, ++index) {
            const VirtualAccount account = VirtualAccountAt(index);
            PlayerPlan planned;
            planned.identity.number = account.number;
            planned.identity.accountName = net::Utf8ToGbk(account.accountName);
            planned.identity.password = net::Utf8ToGbk(password);
            planned.identity.nickname = net::Utf8ToGbk(account.nickname);
            planned.identity.gender = account.gender;
            planned.identity.face = account.face;
            planned.place.server = server;
            planned.place.loginPort = loginPort;
            planned.place.gamePort = port;
            planned.place.serverId = room.serverId;
            planned.place.game = room.gameId;
            planned.place.room = room.roomId;
            planned.place.roomKind = room.roomKind;
            planned.place.tables = room.tableCount;
            planned.place.seatsPerTable = game->seatsPerTable;
            planned.place.roomBase = roomBase;
            if (loopback) planned.place.from = PlayerSourceAddress(index);
            // Uniform in [0, spread] inclusive; a negative spread is clamped so every player
            // starts at once.
            planned.startDelay = Millis(std::uniform_int_distribution<int64_t>(
                0, std::max<int64_t>(spread.count(), 0))(random));
            plans.push_back(std::move(planned));
        }
    }
    return plans;
}

VirtualCrowd::VirtualCrowd(Habits habits) : habits_(habits) {}

VirtualCrowd::~VirtualCrowd() { stop(); }

void VirtualCrowd::add(PlayerPlan planned) {
    // Players added after start() are dropped, because start() only schedules the players it
    // finds.
    if (started_) return;
    std::random_device entropy;
    // Each player gets its own seed from random_device, so players on identical plans still act
    // differently.
    players_.push_back(std::make_unique<VirtualPlayer>(loop_, planned.identity, planned.place,
                                                       habits_, stats_, entropy()));
    layouts_.push_back(std::move(planned));
}

void VirtualCrowd::start() {
    if (started_) return;
    started_ = true;
    // Before the thread exists, these calls only arm timers on loop_; nothing runs until
    // loop_.run() below.
    for (size_t i = 0; i < players_.size(); ++i) players_[i]->start(layouts_[i].startDelay);
    thread_ = std::thread([this] {
        // Keeps run() from returning while the loop is briefly idle between timers; only
        // loop_.stop() ends it.
        auto work = asio::make_work_guard(loop_);
        loop_.run();
    });
}

void VirtualCrowd::finish() {
    asio::post(loop_, [this] {
        for (auto& player : players_) player->finish();
    });
}

size_t VirtualCrowd::count(bool (*test)(const VirtualPlayer&)) {
    // No thread means nothing would run the posted handler and get() would wait for ever, so the
    // answer is 0.
    if (!thread_.joinable()) return 0;
    std::promise<size_t> answer;
    asio::post(loop_, [this, &answer, test] {
        size_t n = 0;
        for (const auto& player : players_) n += test(*player);
        answer.set_value(n);
    });
    // `answer` lives on this stack frame, which is safe to capture by reference only because this
    // call blocks until the loop has set it.
    return answer.get_future().get();
}

size_t VirtualCrowd::awaitingReplies() {
    return count([](const VirtualPlayer& p) { return p.awaitingReply(); });
}

size_t VirtualCrowd::inRooms() {
    return count([](const VirtualPlayer& p) {
        using P = VirtualPlayer::Phase;
        const P phase = p.phase();
        return phase == P::kOpening || phase == P::kStanding || phase == P::kSitting ||
               phase == P::kSeated || phase == P::kReady || phase == P::kPlaying;
    });
}

void VirtualCrowd::stop() {
    // A second call, or one after a crowd that never started, returns here.
    if (!thread_.joinable()) return;
    asio::post(loop_, [this] {
        for (auto& player : players_) player->stop();
        // Closed links still have their aborted reads and writes to run; then run() ends.
        loop_.stop();
    });
    thread_.join();
    // What the stop left queued (aborted handlers holding the last references to links)
    // is freed here, on this thread, with the loop no longer running.
    loop_.restart();
    loop_.poll();
    // The player destructors call stop() again on each player; that happens here on this thread,
    // with the loop idle.
    players_.clear();
}

}  // namespace centre::virt
