#pragma once
// The game program a virtual player runs when its table's game starts: it joins the game on
// the game server with its seat's game value, from the address of its hall link, and rolls
// when its turn comes, a moment later as a person would click. Loop thread only.
#include <asio.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "centre/virtual/client_link.h"
#include "centre/virtual/crowd_stats.h"

namespace centre::virt {

struct DiceSeat {
    int32_t userNumber = 0;
    int32_t room = 0;  // as the program's command line has it: the room base taken off
    int32_t table = 0;
    int32_t seat = 0;
    int32_t ticket = 0;
    std::string name;  // GBK
};

class DiceProgram {
  public:
    // `rollDelay` gives the pause before each roll; `ended` runs once when the game is over
    // for this program (result, called off, refused or link lost).
    DiceProgram(asio::io_context& loop, CrowdStats& stats,
                std::function<std::chrono::milliseconds()> rollDelay, std::function<void()> ended);
    ~DiceProgram();
    DiceProgram(const DiceProgram&) = delete;
    DiceProgram& operator=(const DiceProgram&) = delete;

    void run(const asio::ip::address& server, int port, const asio::ip::address* from,
             DiceSeat seat);
    void stop();
    bool running() const { return link_ != nullptr; }

  private:
    void onPacket(const net::Packet& packet);
    void end();

    asio::io_context& loop_;
    CrowdStats& stats_;
    std::function<std::chrono::milliseconds()> rollDelay_;
    std::function<void()> ended_;
    asio::steady_timer rollTimer_;
    std::shared_ptr<ClientLink> link_;
    DiceSeat seat_;
};

}  // namespace centre::virt
