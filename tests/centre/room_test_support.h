#pragma once
// A RoomService over a real data file, with halls played by recording links and the table
// games by a recording fake.
#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "centre/game/room_service.h"
#include "centre/store/account_store.h"
#include "centre/store/database.h"
#include "centre/store/room_store.h"
#include "net/messages.h"
#include "net/messages/room.h"
#include "tests/centre/centre_test_support.h"

namespace centre_test {

// Server 1 of game 1 (4 seats a table, 2 players at least): room 1 free seating with 10
// tables and a stake of 10 (200 silver to sit), room 2 automatic seating (kind 5), room 3 a
// match room (kind 2).
inline constexpr centre::RoomKey kFreeRoom{1, 1}, kAutoRoom{1, 2}, kMatchRoom{1, 3};
inline constexpr int64_t kStake = 10;
inline constexpr int kTables = 10;
// startMode: the game's start mode (2 and 12 start the program on sitting).
gamelist::GameList RoomGameList(int tables = kTables, uint8_t startMode = 0);

class FakeTableGames : public centre::TableGamePort {
  public:
    struct Start {
        centre::RoomKey room;
        int32_t table;
        int64_t stake;
        std::vector<centre::SeatedPlayer> players;
    };
    bool start(centre::RoomKey room, int32_t table, int64_t stake,
               std::vector<centre::SeatedPlayer> players) override {
        starts.push_back({room, table, stake, std::move(players)});
        return true;
    }
    void abandon(centre::RoomKey room, int32_t table) override {
        abandoned.push_back({room.server, room.room, table});
    }
    bool playerLeft(centre::RoomKey, int32_t table, int32_t user) override {
        left.push_back({table, user});
        return true;
    }
    std::vector<Start> starts;
    std::vector<std::array<int32_t, 3>> abandoned;
    std::vector<std::pair<int32_t, int32_t>> left;
};

// What one hall received, in order.
struct Inbox {
    std::vector<net::Packet> packets;  // packed, as on the wire
    // Every received message of the type, unpacked as L.
    template <class L>
    std::vector<L> all(int32_t type) const {
        std::vector<L> out;
        for (const auto& p : packets)
            if (p.type == type)
                if (auto l = net::UnpackAs<L>(p)) out.push_back(*l);
        return out;
    }
    size_t count(int32_t type) const;
    void clear() { packets.clear(); }
};

class RoomFixture {
  public:
    explicit RoomFixture(int tables = kTables, centre::RoomServiceSettings settings = {},
                         uint8_t startMode = 0);
    ~RoomFixture();

    // An account with the number, nickname, silver and member tier.
    void addAccount(int32_t number, const std::string& nickname, int64_t silver, int tier = 0);
    // The user opens the room page (25) with the route slot, from the address.
    Inbox& open(int32_t user, centre::RoomKey room, uint8_t slot = 7,
                const std::string& address = "10.0.0.1");
    // Requests as the hall sends them.
    void sit(int32_t user, int32_t table, int32_t seat, const std::string& password = {},
             int32_t asUser = 0);
    void ready(int32_t user);
    void stand(int32_t user);
    // Sends with the route slot of the user's last 25 unless told otherwise.
    void send(int32_t user, net::Packet& request, std::optional<uint8_t> slot = std::nullopt);
    Inbox& inbox(int32_t user) { return inboxes_[user]; }
    void clearInboxes();
    int64_t silver(int32_t user);
    int64_t houseSilver();

    TempDir dir;
    centre::Database db;
    centre::AccountStore accounts{db};
    centre::RoomStore store{db};
    FakeTableGames games;
    std::chrono::steady_clock::time_point now{};
    centre::RoomService rooms;

  private:
    std::map<int32_t, Inbox> inboxes_;
    std::map<int32_t, uint8_t> slots_;
};

}  // namespace centre_test
