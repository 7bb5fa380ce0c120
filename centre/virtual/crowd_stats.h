#pragma once
// What a crowd of virtual players did, counted as it happens, so a load run can prove that
// every request got its reply and say how long seat requests took. Written on the players'
// loop; the counters may be read from any thread, the latencies once the loop has stopped.
#include <atomic>
#include <chrono>
#include <cstdint>
#include <vector>

namespace centre::virt {

struct CrowdStats {
    using Counter = std::atomic<uint64_t>;
    Counter logins{}, loginRefusals{};                        // 86 sent and accepted / refused
    Counter gameLogins{}, gameLoginRefusals{};                // 137 accepted / refused
    Counter entriesSent{}, entryReplies{}, entriesRefused{};  // 31 -> 69
    Counter opensSent{}, opensConfirmed{};                    // 25 -> 54
    Counter seatRequests{}, seatReplies{}, seatsRefused{};    // 39 -> 67
    Counter autoSeatRequests{};                               // 74
    Counter readies{}, standUps{}, roomLeaves{};              // 29, 28, 41
    Counter gamesStarted{}, gamesEnded{};                     // own 64, own table's 76
    Counter linksLost{};                                      // a link the server closed or broke
    Counter misrouted{};   // a room message without the room page's route slot
    Counter unreadable{};  // a message of a known type whose body did not unpack
    Counter chatLines{};   // room chat lines sent
    Counter programJoins{}, programRefusals{}, rolls{};  // the game program's 150 -> 151, 153

    // Microseconds from a seat request (39) to its reply (67), in arrival order.
    std::vector<uint32_t> seatLatencyMicros;
};

}  // namespace centre::virt
