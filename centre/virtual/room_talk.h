#pragma once
// A virtual player's room chat: once its room page is open it joins the room's chat (1501 on
// the chat port, from its game link's address, with the room page's route slot, as a hall
// does) and now and then says a short line of its own (1503). It reads nothing it is told
// beyond checking the route slot. Loop thread only.
#include <asio.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <span>
#include <string>
#include <string_view>

#include "centre/virtual/client_link.h"
#include "centre/virtual/crowd_stats.h"

namespace centre::virt {

struct Identity;
struct PlayerPlace;

// What virtual players say (UTF-8), each well within a room line's 100 bytes.
std::span<const std::string_view> RoomTalkLines();

class RoomTalk {
  public:
    using Millis = std::chrono::milliseconds;

    // `pause` gives the wait before each line; `pick` an index below its argument. Both use the
    // player's own random source.
    RoomTalk(asio::io_context& loop, CrowdStats& stats, uint8_t roomSlot,
             std::function<Millis()> pause, std::function<size_t(size_t)> pick);
    ~RoomTalk();
    RoomTalk(const RoomTalk&) = delete;
    RoomTalk& operator=(const RoomTalk&) = delete;

    // Connects to the chat port and joins the room's chat; a link already open is closed first.
    // Nothing happens when the place has no chat port.
    void join(const Identity& me, const PlayerPlace& place);
    // Closes the link and stops talking (the room was left or the player stops).
    void leave();
    bool linked() const { return link_ != nullptr; }

  private:
    void scheduleLine();
    void sayLine();

    asio::io_context& loop_;
    CrowdStats& stats_;
    const uint8_t roomSlot_;
    std::function<Millis()> pause_;
    std::function<size_t(size_t)> pick_;
    asio::steady_timer timer_;
    std::shared_ptr<ClientLink> link_;
    int32_t number_ = 0, game_ = 0, server_ = 0, room_ = 0;
    std::string nickname_;     // GBK
    uint64_t generation_ = 0;  // tells a stale timer from the current one
};

}  // namespace centre::virt
