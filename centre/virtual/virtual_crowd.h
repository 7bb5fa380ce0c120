#pragma once
// A crowd of virtual players on an asio loop of their own, on one thread (no thread per
// player). The centre runs one with --virtual-players; the load benchmark runs one with
// thousands of players against a centre in another process.
#include <asio.hpp>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "centre/virtual/crowd_stats.h"
#include "centre/virtual/virtual_player.h"
#include "formats/gamelist_format.h"

namespace centre::virt {

struct PlayerPlan {
    Identity identity;
    PlayerPlace place;
    Millis startDelay{0};
};

// The loopback address player i connects from: 127.77.x.y, one per player, so that to the
// centre each looks like a machine of its own and none uses up the places of real halls on
// 127.0.0.1. Up to 64,000 players.
asio::ip::address PlayerSourceAddress(int index);

// Players for the rooms of a game list: `perRoom` in each of the first `maxRooms` rooms whose
// server has a port (portOf gives 0 when none), using accounts 0, 1, 2, ... of the virtual
// range with `password` (UTF-8). Arrivals are spread over `spread`.
std::vector<PlayerPlan> PlanRoomPlayers(const gamelist::GameList& list,
                                        const std::function<int(int serverId)>& portOf,
                                        const std::string& serverAddress, int loginPort,
                                        int perRoom, int maxRooms, const std::string& password,
                                        Millis spread);

class VirtualCrowd {
  public:
    explicit VirtualCrowd(Habits habits);
    ~VirtualCrowd();  // stop()
    VirtualCrowd(const VirtualCrowd&) = delete;
    VirtualCrowd& operator=(const VirtualCrowd&) = delete;

    // Before start() only.
    void add(PlayerPlan planned);
    size_t size() const { return players_.size(); }

    // Starts the loop thread; each player begins after its start delay.
    void start();
    // Players send nothing new; replies still come in. Any thread.
    void finish();
    // How many players wait for a reply now (0 once every request is answered). Any thread;
    // blocks until the loop answers.
    size_t awaitingReplies();
    // How many players are in their room now (room page asked for or open). Any thread;
    // blocks until the loop answers.
    size_t inRooms();
    // Closes every link and joins the thread. Any thread but the crowd's own; idempotent.
    void stop();

    // Counters readable at any time; the latencies once stop() has returned.
    const CrowdStats& stats() const { return stats_; }

  private:
    size_t count(bool (*test)(const VirtualPlayer&));

    Habits habits_;
    CrowdStats stats_;
    asio::io_context loop_;
    std::vector<PlayerPlan> layouts_;
    std::vector<std::unique_ptr<VirtualPlayer>> players_;  // destroyed before loop_
    std::thread thread_;
    bool started_ = false;
};

}  // namespace centre::virt
