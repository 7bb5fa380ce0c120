/*
 * Runs one virtual player's session with the game program. run drops any earlier session, stores
 * the seat and creates a ClientLink whose connected callback sends a Join built from that seat.
 * onPacket counts the join reply, arms rollTimer_ when this seat's turn comes, and ends on a
 * result or a called-off game. end stops the session and then calls ended_; stop alone does not
 * call it. The callbacks capture a raw this, so stop, which the destructor also runs, must cancel
 * the timer and close the link before the object goes.
 */
#include "centre/virtual/dice_program.h"

#include "net/messages.h"
#include "net/messages/dice.h"

namespace centre::virt {

DiceProgram::DiceProgram(asio::io_context& loop, CrowdStats& stats,
                         std::function<std::chrono::milliseconds()> rollDelay,
                         std::function<void()> ended)
    : loop_(loop),
      stats_(stats),
      rollDelay_(std::move(rollDelay)),
      ended_(std::move(ended)),
      rollTimer_(loop) {}

DiceProgram::~DiceProgram() { stop(); }

void DiceProgram::run(const asio::ip::address& server, int port, const asio::ip::address* from,
                      DiceSeat seat) {
    // Stopping first closes the earlier link and cancels a pending roll before seat_ is replaced;
    // a restart this way does not call ended_.
    stop();
    seat_ = std::move(seat);
    link_ = std::make_shared<ClientLink>(
        loop_, ClientLink::Events{[this] {
                                      // The Join is built from seat_ when the connection is made,
                                      // so it uses the seat given to the latest run.
                                      net::dice::Join join;
                                      join.userNumber = seat_.userNumber;
                                      join.room = seat_.room;
                                      join.table = seat_.table;
                                      join.seat = seat_.seat;
                                      join.ticket = seat_.ticket;
                                      join.name = seat_.name;
                                      net::DiceJoin message = net::dice::ToLayout(join);
                                      link_->send(message);
                                  },
                                  [this](const net::Packet& p) { onPacket(p); },
                                  [this](std::error_code) {
                                      ++stats_.linksLost;
                                      end();
                                  }});
    link_->connect(server, port, from);
}

void DiceProgram::stop() {
    rollTimer_.cancel();
    // Closing clears the link's callbacks, so none of the lambdas that hold this can run
    // afterwards.
    if (link_) link_->close();
    link_.reset();
}

void DiceProgram::end() {
    stop();
    // ended_ runs after stop, so the owner finds the program not running inside it.
    if (ended_) ended_();
}

void DiceProgram::onPacket(const net::Packet& packet) {
    switch (packet.type) {
        case net::msg::kDiceJoinReply: {
            auto layout = net::UnpackAs<net::DiceJoinReply>(packet);
            if (!layout) {
                ++stats_.unreadable;
                return;
            }
            // Any result other than accepted ends this program's game.
            if (net::dice::JoinReplyFrom(*layout).result != net::dice::kJoinAccepted) {
                ++stats_.programRefusals;
                end();
            } else {
                ++stats_.programJoins;
            }
            return;
        }
        case net::msg::kDiceTurn: {
            auto layout = net::UnpackAs<net::DiceTurn>(packet);
            if (!layout) {
                ++stats_.unreadable;
                return;
            }
            // Turns for other seats are ignored.
            if (net::dice::TurnFrom(*layout).seat != seat_.seat) return;
            // Arming again cancels a pending wait, so a repeated turn message replaces the earlier
            // roll instead of adding a second one.
            rollTimer_.expires_after(rollDelay_());
            // The timer belongs to this object and is cancelled by stop(), which the owner
            // calls before it goes.
            rollTimer_.async_wait([this](std::error_code ec) {
                // ec is set when stop or a re-arm cancelled the wait; !link_ covers a wait that
                // finished just before stop ran.
                if (ec || !link_) return;
                net::DiceRollRequest roll = net::dice::RollRequest(seat_.userNumber, seat_.seat);
                link_->send(roll);
                ++stats_.rolls;
            });
            return;
        }
        // A result or a called-off game both end the program's part the same way.
        case net::msg::kDiceResult:
        case net::msg::kDiceCalledOff:
            return end();
        default:
            return;  // others' rolls (154): watched, not acted on
    }
}

}  // namespace centre::virt
