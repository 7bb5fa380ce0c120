/*
 * Drives one scripted client through the life of a person at the tables. It may log in at the
 * login server and read the count pages. It then logs in at the game server, enters its room,
 * opens the room page, picks or is given a seat, readies, plays and then stands, plays again or
 * leaves, coming back later. Each step is scheduled through after(), which uses one timer and a
 * generation counter, so only the most recently scheduled step ever runs. phase_,
 * ownTable_/ownSeat_, ticket_ and the local table view tables_ carry the state between packets and
 * steps. The methods run on the crowd's loop thread, and counters go to the shared CrowdStats.
 */
#include "centre/virtual/virtual_player.h"

#include "net/messages.h"
#include "net/messages/game_server_login.h"
#include "net/messages/lobby.h"
#include "net/messages/login.h"
#include "net/messages/room.h"
#include "net/messages/room_entry.h"

namespace centre::virt {
namespace {

namespace room = net::room;

// The room messages the server sends to the room page on its own; each must carry the slot
// the page's 25 came with.
bool IsRoomPageType(int32_t type) {
    switch (type) {
        case net::msg::kMsg54:
        case net::msg::kMsg55:
        case net::msg::kMsg43:
        case net::msg::kMsg58:
        case net::msg::kMsg59:
        case net::msg::kMsg64:
        case net::msg::kMsg65:
        case net::msg::kMsg66:
        case net::msg::kMsg67:
        case net::msg::kMsg71:
        case net::msg::kMsg72:
        case net::msg::kMsg76:
        case net::msg::kMsg77:
        case net::msg::kMsg78:
        case net::msg::kMsg122:
        case net::msg::kMsg133:
        case net::msg::kMsg134:
        case net::msg::kMsg141:
        case net::msg::kMsg199:
        case net::msg::kMsg27:
            return true;
        default:
            return false;
    }
}

// Kind 5 is server-seated but not a match kind. So a player seated there by the server still
// readies on its own (Msg58 case), and in the game-start and table-cleared cases it is handled
// like an ordinary room.
bool IsMatchKind(int32_t kind) { return kind == 2 || kind == 3; }
bool IsServerSeatedKind(int32_t kind) { return kind == 2 || kind == 3 || kind == 5; }

}  // namespace

VirtualPlayer::VirtualPlayer(asio::io_context& loop, Identity identity, PlayerPlace place,
                             Habits habits, CrowdStats& stats, uint32_t seed)
    : loop_(loop),
      me_(std::move(identity)),
      place_(std::move(place)),
      habits_(habits),
      stats_(stats),
      random_(seed),
      timer_(loop),
      heartbeat_(loop),
      program_(
          loop, stats, [this] { return pause() / 2; }, [] {}),
      talk_(
          loop, stats, kRoomSlot,
          [this] {
              // The talk interval is uniform between minTalk and maxTalk inclusive; the picker
              // below returns an index in 0..n-1 and so needs n > 0.
              return Millis(std::uniform_int_distribution<int64_t>(
                  habits_.minTalk.count(), habits_.maxTalk.count())(random_));
          },
          [this](size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(random_); }) {
    // Sizes the local table view from the plan; insideRoom uses the same bounds.
    tables_.reset(place_.tables, place_.seatsPerTable);
}

VirtualPlayer::~VirtualPlayer() { stop(); }

void VirtualPlayer::stop() {
    // kStopped together with the bumped generation makes any step already queued by after() return
    // without running, even if its wait had already completed.
    phase_ = Phase::kStopped;
    ++generation_;
    timer_.cancel();
    heartbeat_.cancel();
    program_.stop();
    talk_.leave();
    // Links are closed before the references are dropped, so their pending reads and writes end
    // with errors instead of waiting.
    if (loginLink_) loginLink_->close();
    if (gameLink_) gameLink_->close();
    loginLink_.reset();
    gameLink_.reset();
}

bool VirtualPlayer::awaitingReply() const {
    // True exactly in the phases whose request has a noReply timer armed; a player that is seated,
    // ready or playing waits on nobody.
    switch (phase_) {
        case Phase::kLoggingIn:
        case Phase::kGameLogin:
        case Phase::kEntering:
        case Phase::kOpening:
        case Phase::kSitting:
            return true;
        default:
            return false;
    }
}

void VirtualPlayer::start(Millis delay) {
    // Only the first call acts; the route goes through the login server only when it is wanted and
    // a login port is known.
    if (phase_ != Phase::kIdle) return;
    after(delay, habits_.useLoginServer && place_.loginPort > 0 ? &VirtualPlayer::logIn
                                                                : &VirtualPlayer::logInGame);
}

void VirtualPlayer::after(Millis delay, void (VirtualPlayer::*step)()) {
    if (phase_ == Phase::kStopped) return;
    // A new step replaces the previous one. expires_after cancels the old wait, and the generation
    // check catches a handler whose wait had already completed before it ran.
    const uint64_t generation = ++generation_;
    timer_.expires_after(delay);
    // The timer is the player's own and is cancelled before the player goes, so `this`
    // is alive whenever the wait ends without an error.
    timer_.async_wait([this, step, generation](std::error_code ec) {
        // Once finishing_ is set, no scheduled step runs, so the player sends nothing new.
        if (ec || generation != generation_ || phase_ == Phase::kStopped || finishing_) return;
        (this->*step)();
    });
}

Millis VirtualPlayer::pause() {
    // Inclusive range, so minPause must not exceed maxPause.
    return Millis(std::uniform_int_distribution<int64_t>(habits_.minPause.count(),
                                                         habits_.maxPause.count())(random_));
}

// The draw lies in [0, 1), so p = 0.3 is true about 3 times in 10, p <= 0 is never true and p >= 1
// is always true.
bool VirtualPlayer::chance(double p) { return std::uniform_real_distribution<>(0, 1)(random_) < p; }

bool VirtualPlayer::insideRoom(int32_t table, int32_t seat) const {
    // With 10 tables of 4 seats, (9, 3) is inside and (10, 0) or (0, 4) is not.
    return table >= 0 && table < place_.tables && seat >= 0 && seat < place_.seatsPerTable;
}

// ---- Login server ----

void VirtualPlayer::logIn() {
    phase_ = Phase::kLoggingIn;
    // The first event runs once connected and sends the login request; the third runs on a link
    // error and starts the login over after retryAfter.
    loginLink_ = std::make_shared<ClientLink>(
        loop_, ClientLink::Events{[this] {
                                      net::login::Request request;
                                      request.clientKind = 1;
                                      request.accountName = me_.accountName;
                                      request.password = me_.password;
                                      net::LoginRequest message = net::login::ToLayout(request);
                                      message.routeSlot = kLoginSlot;
                                      loginLink_->send(message);
                                  },
                                  [this](const net::Packet& p) { onLoginPacket(p); },
                                  [this](std::error_code) {
                                      ++stats_.linksLost;
                                      loginLink_.reset();
                                      phase_ = Phase::kAway;
                                      after(habits_.retryAfter, &VirtualPlayer::logIn);
                                  }});
    // `from` is set only for loopback plans, so only then is the link bound to the player's own
    // source address.
    loginLink_->connect(place_.server, place_.loginPort, place_.from ? &*place_.from : nullptr);
    // If no acceptable reply arrives in time, noReply closes the link and retries.
    after(habits_.giveUpWaiting, &VirtualPlayer::noReply);
}

void VirtualPlayer::noReply() {
    // A server that never answers must not hold a player for good.
    switch (phase_) {
        case Phase::kSitting:
            // An unanswered sit request is given up, and a new seat is chosen at once.
            phase_ = Phase::kStanding;
            return chooseSeat();
        case Phase::kLoggingIn:
            if (loginLink_) loginLink_->close();
            loginLink_.reset();
            phase_ = Phase::kAway;
            return after(habits_.retryAfter, &VirtualPlayer::logIn);
        case Phase::kGameLogin:
        case Phase::kEntering:
        case Phase::kOpening:
            return goAway(habits_.retryAfter);
        default:
            return;
    }
}

void VirtualPlayer::onLoginPacket(const net::Packet& packet) {
    if (packet.type == net::msg::kLoginReply) {
        auto reply = net::login::ReadReply(packet);
        if (!reply) {
            ++stats_.unreadable;
            return;
        }
        if (!net::login::IsAccepted(reply->result)) {
            ++stats_.loginRefusals;
            // A refusal does not fall back to the game server; the whole login is retried.
            loginLink_->close();
            loginLink_.reset();
            phase_ = Phase::kAway;
            after(habits_.retryAfter, &VirtualPlayer::logIn);
            return;
        }
        ++stats_.logins;
        // The lobby asks for the online counts, then drops this link after the last page.
        net::AskCountsFirst ask = net::room_entry::AskCountsFirstRequest(me_.number);
        ask.routeSlot = kLoginSlot;
        loginLink_->send(ask);
        return;
    }
    if (packet.type == net::msg::kCountPage) {
        auto page = net::UnpackAs<net::CountPage>(packet);
        if (!page) {
            ++stats_.unreadable;
            return;
        }
        const net::lobby::CountPageValues values = net::lobby::FromLayout(*page);
        // Pages are waited for until the last one: page 2 of 3 returns here, page 3 of 3 goes on.
        if (values.pageNumber < values.pageCount) return;
        loginLink_->close();
        loginLink_.reset();
        loggedInOnce_ = true;
        phase_ = Phase::kAway;
        // Next comes the game server login, after a human pause.
        after(pause(), &VirtualPlayer::logInGame);
    }
    // The system notice (139) and anything else: a person reads it and goes on.
}

// ---- Game server and room ----

void VirtualPlayer::logInGame() {
    phase_ = Phase::kGameLogin;
    // Retries come back here too, so seat, ticket and table view are cleared for a fresh session.
    ownTable_ = ownSeat_ = -1;
    ticket_ = 0;
    tables_.clearAll();
    gameLink_ = std::make_shared<ClientLink>(
        loop_, ClientLink::Events{[this] {
                                      net::game_login::Request request;
                                      request.userNumber = me_.number;
                                      request.clientKind = 1;
                                      request.accountName = me_.accountName;
                                      request.password = me_.password;
                                      net::GameServerLoginRequest message =
                                          net::game_login::ToLayout(request);
                                      message.routeSlot = kLobbySlot;
                                      gameLink_->send(message);
                                  },
                                  [this](const net::Packet& p) { onGamePacket(p); },
                                  [this](std::error_code) { onLinkLost(); }});
    gameLink_->connect(place_.server, place_.gamePort, place_.from ? &*place_.from : nullptr);
    after(habits_.giveUpWaiting, &VirtualPlayer::noReply);
    // The heartbeat has its own timer, so scheduling steps through after() never cancels it; it
    // repeats every habits_.heartbeat until cancelled.
    heartbeat_.expires_after(habits_.heartbeat);
    heartbeat_.async_wait([this](std::error_code ec) {
        if (!ec) beat();
    });
}

void VirtualPlayer::beat() {
    // The chain of beats ends when the link is gone or the player has stopped, and also when
    // goAway or leaveRoom cancels the timer.
    if (!gameLink_ || phase_ == Phase::kStopped) return;
    net::game_login::HeartbeatValues values;
    values.userNumber = me_.number;
    values.location = net::game_login::Location(place_.serverId, place_.room);
    values.gamePort = place_.gamePort;
    net::Heartbeat message = net::game_login::ToLayout(values);
    gameLink_->send(message);
    heartbeat_.expires_after(habits_.heartbeat);
    heartbeat_.async_wait([this](std::error_code ec) {
        if (!ec) beat();
    });
}

void VirtualPlayer::onLinkLost() {
    ++stats_.linksLost;
    gameLink_.reset();
    heartbeat_.cancel();
    goAway(habits_.retryAfter);
}

// Returns straight to the game server login after `delay`, not through the login server.
void VirtualPlayer::goAway(Millis delay) {
    program_.stop();
    talk_.leave();
    if (gameLink_) {
        gameLink_->close();
        gameLink_.reset();
    }
    heartbeat_.cancel();
    phase_ = Phase::kAway;
    ownTable_ = ownSeat_ = -1;
    after(delay, &VirtualPlayer::logInGame);
}

void VirtualPlayer::sendRoom(net::Packet& message) {
    message.routeSlot = kRoomSlot;
    // With no link the message is dropped.
    if (gameLink_) gameLink_->send(message);
}

void VirtualPlayer::onGamePacket(const net::Packet& packet) {
    if (packet.type == net::msg::kGameServerLoginReply) {
        // A late reply after a timeout or retry is ignored.
        if (phase_ != Phase::kGameLogin) return;
        auto reply = net::UnpackAs<net::GameServerLoginReply>(packet);
        if (!reply) {
            ++stats_.unreadable;
            return;
        }
        if (!net::login::IsAccepted(net::game_login::FromLayout(*reply).result)) {
            ++stats_.gameLoginRefusals;
            goAway(habits_.retryAfter);
            return;
        }
        ++stats_.gameLogins;
        net::room_entry::Request request;
        request.userNumber = me_.number;
        request.gender = me_.gender;
        request.server = place_.serverId;
        request.room = place_.room;
        request.face = me_.face;
        request.accountName = me_.accountName;
        request.password = me_.password;
        net::EnterRoomRequest message = net::room_entry::ToLayout(request);
        message.routeSlot = kLobbySlot;
        gameLink_->send(message);
        ++stats_.entriesSent;
        phase_ = Phase::kEntering;
        // This replaces the noReply timer armed for the login with one for the entry reply.
        after(habits_.giveUpWaiting, &VirtualPlayer::noReply);
        return;
    }
    if (packet.type == net::msg::kEnterRoomReply) {
        auto reply = net::UnpackAs<net::EnterRoomReply>(packet);
        if (!reply) {
            ++stats_.unreadable;
            return;
        }
        // The layout is read before the phase check, so an unreadable reply counts even when it
        // would be ignored.
        if (phase_ != Phase::kEntering) return;
        ++stats_.entryReplies;
        if (!net::room_entry::FromLayout(*reply).entered()) {
            ++stats_.entriesRefused;
            goAway(habits_.retryAfter);
            return;
        }
        // The room page about to arrive fills the table view from empty.
        tables_.clearAll();
        net::Msg25 open = room::OpenRoomRequest(me_.number, {place_.serverId, place_.room});
        sendRoom(open);
        ++stats_.opensSent;
        phase_ = Phase::kOpening;
        after(habits_.giveUpWaiting, &VirtualPlayer::noReply);
        return;
    }
    if (IsRoomPageType(packet.type)) {
        // A room message on the wrong slot is counted but still acted on.
        if (packet.routeSlot != kRoomSlot) ++stats_.misrouted;
        onRoomPacket(packet);
    }
    // Count updates (68), notices and the rest: nothing a player acts on.
}

void VirtualPlayer::onRoomPacket(const net::Packet& packet) {
    switch (packet.type) {
        case net::msg::kMsg54: {
            auto layout = net::UnpackAs<net::Msg54>(packet);
            if (!layout) {
                ++stats_.unreadable;
                return;
            }
            // Only the confirmation of this player's own open for this exact room moves it on.
            if (phase_ != Phase::kOpening || layout->userNumber != me_.number ||
                room::PairFrom(*layout) != room::RoomPair{place_.serverId, place_.room})
                return;
            ++stats_.opensConfirmed;
            net::Msg42 state =
                room::RoomStateRequest(place_.tables, {place_.serverId, place_.room});
            sendRoom(state);
            if (!IsServerSeatedKind(place_.roomKind)) talk_.join(me_, place_);  // else silent
            phase_ = Phase::kStanding;
            after(pause(), &VirtualPlayer::chooseSeat);
            return;
        }
        case net::msg::kMsg55: {
            auto layout = net::UnpackAs<net::Msg55>(packet);
            if (!layout) {
                ++stats_.unreadable;
                return;
            }
            for (const room::RoomUserEntry& user : room::FromLayout55(*layout).users) {
                // Entries whose status is kFree or 0 hold no seat.
                if (user.status == room::kFree || user.status == 0) continue;
                tables_.sit(user.table, user.seat, user.userNumber);
                if (user.userNumber == me_.number && insideRoom(user.table, user.seat)) {
                    ownTable_ = user.table;
                    ownSeat_ = user.seat;
                    // A zero game value keeps the ticket already known.
                    if (user.gameValue != 0) ticket_ = user.gameValue;
                }
            }
            return;
        }
        case net::msg::kMsg67:
            return onSitReply(packet);
        case net::msg::kMsg58:
        case net::msg::kMsg59:
        case net::msg::kMsg64:
        case net::msg::kMsg65:
        case net::msg::kMsg66:
        case net::msg::kMsg71:
        case net::msg::kMsg72:
        case net::msg::kMsg76:
            return onSeatEvent(packet.type, packet);
        case net::msg::kMsg27: {
            if (!net::UnpackAs<net::Msg27>(packet)) {
                ++stats_.unreadable;
                return;
            }
            tables_.leave(me_.number);
            ownTable_ = ownSeat_ = -1;
            // Own seat is dropped in every phase, but only a player who held a seat goes back to
            // choosing one.
            if (phase_ == Phase::kSeated || phase_ == Phase::kReady || phase_ == Phase::kPlaying) {
                phase_ = Phase::kStanding;
                after(pause(), &VirtualPlayer::chooseSeat);
            }
            return;
        }
        case net::msg::kMsg199: {
            auto layout = net::UnpackAs<net::Msg199>(packet);
            if (!layout) {
                ++stats_.unreadable;
                return;
            }
            const room::UserEvent event = room::FromLayout199(*layout);
            // Someone else going away frees their seat in the view; if it is this player, the
            // whole session is restarted.
            if (event.kind == room::kLinkLost || event.kind == room::kLoggedInElsewhere) {
                if (event.userNumber == me_.number) return goAway(habits_.retryAfter);
                tables_.leave(event.userNumber);
            } else if (event.userNumber == me_.number && event.kind == room::kStandUpPrompt &&
                       ownTable_ >= 0) {
                after(pause(), &VirtualPlayer::standUp);
            } else if (event.userNumber == me_.number && event.kind == room::kReadyPrompt &&
                       phase_ == Phase::kSeated) {
                after(pause(), &VirtualPlayer::getReady);
            }
            return;
        }
        default:
            return;  // passwords, gangs, lists, settings, notices: nothing to act on
    }
}

void VirtualPlayer::chooseSeat() {
    if (!gameLink_ || phase_ != Phase::kStanding) return;
    if (IsServerSeatedKind(place_.roomKind)) {
        // Table and seat are 0 because the server picks them; the phase jumps to kSeated and
        // giveUp, not noReply, covers a server that never seats.
        room::SeatAction action{me_.number, place_.serverId, place_.room, 0,
                                0,          me_.face,        me_.nickname};
        net::Msg74 message = room::ToAutoSeat(action);
        sendRoom(message);
        ++stats_.autoSeatRequests;
        phase_ = Phase::kSeated;  // the server seats us (58) or starts the game (64)
        after(habits_.giveUpWaiting, &VirtualPlayer::giveUp);
        return;
    }
    // The pick uses only the local view, so it can choose a seat someone has just taken; the sit
    // reply then refuses it.
    const std::optional<SeatPick> seat = tables_.pick(random_);
    if (!seat) {
        // A full room: look again later, or leave it.
        if (chance(0.5)) return goAway(pause() + habits_.minAway);
        after(pause(), &VirtualPlayer::chooseSeat);
        return;
    }
    room::SitRequest request;
    request.userNumber = me_.number;
    request.server = place_.serverId;
    request.room = place_.room;
    request.table = seat->table;
    request.seat = seat->seat;
    request.face = me_.face;
    net::Msg39 message = room::ToLayout(request);
    sendRoom(message);
    ++stats_.seatRequests;
    seatAskedAt_ = std::chrono::steady_clock::now();
    phase_ = Phase::kSitting;
    after(habits_.giveUpWaiting, &VirtualPlayer::noReply);
}

void VirtualPlayer::onSitReply(const net::Packet& packet) {
    auto layout = net::UnpackAs<net::Msg67>(packet);
    if (!layout) {
        ++stats_.unreadable;
        return;
    }
    const room::SitReply reply = room::FromLayout67(*layout);
    // Only a reply for the outstanding request in this room counts.
    if (phase_ != Phase::kSitting || reply.server != place_.serverId || reply.room != place_.room)
        return;
    ++stats_.seatReplies;
    const auto waited = std::chrono::duration_cast<std::chrono::microseconds>(
        std::chrono::steady_clock::now() - seatAskedAt_);
    // Microseconds since chooseSeat asked, narrowed to 32 bits.
    stats_.seatLatencyMicros.push_back(static_cast<uint32_t>(waited.count()));
    const bool refused =
        (reply.result >= room::kSitSeatTaken && reply.result <= room::kSitLevelTooLow) ||
        reply.result == room::kSitStaffWatch;
    // A seat outside the room is as good as a refusal.
    if (refused || !insideRoom(reply.table, reply.seat)) {
        ++stats_.seatsRefused;
        phase_ = Phase::kStanding;
        after(pause(), &VirtualPlayer::chooseSeat);
        return;
    }
    ownTable_ = reply.table;
    ownSeat_ = reply.seat;
    tables_.sit(reply.table, reply.seat, me_.number);
    phase_ = Phase::kSeated;
    after(pause(), &VirtualPlayer::getReady);
}

void VirtualPlayer::onSeatEvent(int32_t type, const net::Packet& packet) {
    auto layout = net::UnpackAs<net::GeneralBody>(packet);
    if (!layout) {
        ++stats_.unreadable;
        return;
    }
    const room::SeatEvent event = room::SeatEventFrom(*layout);
    // Events from other rooms on the same link are ignored.
    if (event.server != place_.serverId || event.room != place_.room) return;
    const bool own = event.userNumber == me_.number;
    switch (type) {
        case net::msg::kMsg58:
            // The view records every sitter; only this player's own seat inside the room is
            // adopted.
            tables_.sit(event.table, event.seat, event.userNumber);
            if (own && insideRoom(event.table, event.seat)) {
                ownTable_ = event.table;
                ownSeat_ = event.seat;
                if (event.gameValue != 0) ticket_ = event.gameValue;
                // Seated by the server (automatic seating): get ready like a person would.
                if (phase_ == Phase::kSeated && !IsMatchKind(place_.roomKind))
                    after(pause(), &VirtualPlayer::getReady);
            }
            return;
        case net::msg::kMsg59:
            tables_.free(event.table, event.seat);
            return;
        case net::msg::kMsg64:
            if (!insideRoom(event.table, event.seat)) return;
            // In match rooms the server may start this player at another table, so the table check
            // is skipped there.
            if (event.table != ownTable_ && !IsMatchKind(place_.roomKind)) return;
            // The start must name this player or this player's seat.
            if (!own && event.seat != ownSeat_) return;
            if (phase_ == Phase::kPlaying) return;  // one start is taken once
            ++stats_.gamesStarted;
            if (event.gameValue != 0) ticket_ = event.gameValue;
            ownTable_ = event.table;
            ownSeat_ = event.seat;
            phase_ = Phase::kPlaying;
            // The hall starts the game program; it connects a moment later.
            after(pause() / 4, &VirtualPlayer::startProgram);
            // The game runs at the server; a program that never joins is played for, so the
            // game ends on its own. Waiting longer than any game means something is stuck.
            return;
        case net::msg::kMsg71:
            if (event.seat == room::kWholeTable)
                tables_.freeTable(event.table);
            else
                tables_.free(event.table, event.seat);
            // The player's seat is freed when the header names them, or when the event clears
            // their own seat or whole table.
            if (event.headerUser == me_.number ||
                (event.table == ownTable_ &&
                 (event.seat == ownSeat_ || event.seat == room::kWholeTable))) {
                if (phase_ == Phase::kPlaying) ++stats_.gamesEnded;
                program_.stop();
                ownTable_ = ownSeat_ = -1;
                phase_ = Phase::kStanding;
                // With leaveRoom = 0.2, a match room is left with chance 0.2 × 0.2 = 0.04 (only
                // when the first draw fails), any other room with chance 0.2.
                if (IsMatchKind(place_.roomKind) && chance(1 - habits_.leaveRoom))
                    after(pause(), &VirtualPlayer::chooseSeat);
                else if (chance(habits_.leaveRoom))
                    after(pause(), &VirtualPlayer::leaveRoom);
                else
                    after(pause(), &VirtualPlayer::chooseSeat);
            }
            return;
        case net::msg::kMsg72:
            // All seats are gone, so a player who had one stands and looks again.
            tables_.clearAll();
            if (ownTable_ >= 0) {
                ownTable_ = ownSeat_ = -1;
                phase_ = Phase::kStanding;
                after(pause(), &VirtualPlayer::chooseSeat);
            }
            return;
        case net::msg::kMsg76:
            tables_.setPlaying(event.table, false);
            // A game ending at this player's table returns it to seated, and afterGame decides
            // what comes next.
            if (event.table == ownTable_ && phase_ == Phase::kPlaying) {
                ++stats_.gamesEnded;
                program_.stop();
                phase_ = Phase::kSeated;
                after(pause(), &VirtualPlayer::afterGame);
            }
            return;
        case net::msg::kMsg66:
            tables_.setPlaying(event.table, true);
            return;
        default:
            return;  // 65: a state a person only looks at
    }
}

void VirtualPlayer::startProgram() {
    // The game may already have ended or the seat been lost during the short wait.
    if (phase_ != Phase::kPlaying || ownTable_ < 0) return;
    DiceSeat seat;
    seat.userNumber = me_.number;
    // The program is given the room number relative to the server's base: room 1005 with base 1000
    // gives 5.
    seat.room = place_.room - place_.roomBase;
    seat.table = ownTable_;
    seat.seat = ownSeat_;
    seat.ticket = ticket_;
    seat.name = me_.nickname;
    program_.run(place_.server, place_.gamePort, place_.from ? &*place_.from : nullptr, seat);
    // The game ends on its own (the server plays for a program that does not); waiting
    // longer than any game means something is stuck.
    after(habits_.giveUpWaiting * 2, &VirtualPlayer::giveUp);
}

void VirtualPlayer::getReady() {
    if (!gameLink_ || phase_ != Phase::kSeated || ownTable_ < 0) return;
    room::SeatAction action{me_.number, place_.serverId, place_.room, ownTable_,
                            ownSeat_,   me_.face,        me_.nickname};
    net::Msg29 message = room::ToReady(action);
    sendRoom(message);
    ++stats_.readies;
    phase_ = Phase::kReady;
    // When games are waited for, giveUp stands the player up if none starts; otherwise the player
    // moves on after a pause as if one had been played.
    if (habits_.waitForGames)
        after(habits_.giveUpWaiting, &VirtualPlayer::giveUp);
    else
        after(pause(), &VirtualPlayer::afterGame);
}

void VirtualPlayer::afterGame() {
    if (!gameLink_) return;
    // Leaving comes first with chance leaveRoom; otherwise, with chance playAgain, a player still
    // at a table readies again.
    if (chance(habits_.leaveRoom)) return leaveRoom();
    if (chance(habits_.playAgain) && ownTable_ >= 0) {
        // Set back to kSeated because getReady acts only in that phase, and the player may be in
        // kReady here.
        phase_ = Phase::kSeated;
        return getReady();
    }
    standUp();
}

void VirtualPlayer::giveUp() {
    // Nobody came, or the game never ended: stand up and look elsewhere.
    if (phase_ == Phase::kReady || phase_ == Phase::kSeated || phase_ == Phase::kPlaying) standUp();
}

void VirtualPlayer::standUp() {
    // Does nothing without a link or a seat, so a late prompt after the seat is gone is harmless.
    if (!gameLink_ || ownTable_ < 0) return;
    room::SeatAction action{me_.number, place_.serverId, place_.room, ownTable_,
                            ownSeat_,   me_.face,        me_.nickname};
    net::Msg28 message = room::ToStandUp(action);
    sendRoom(message);
    ++stats_.standUps;
    program_.stop();
    tables_.leave(me_.number);
    ownTable_ = ownSeat_ = -1;
    phase_ = Phase::kStanding;
    after(pause(), &VirtualPlayer::chooseSeat);
}

void VirtualPlayer::leaveRoom() {
    if (!gameLink_) return;
    net::LeaveRoomNotice notice = net::room_entry::MakeLeaveNotice(me_.number);
    notice.routeSlot = kLobbySlot;
    gameLink_->send(notice);
    ++stats_.roomLeaves;
    program_.stop();
    talk_.leave();
    // As a hall leaving a room: the notice, then the link closes once it is written.
    auto link = gameLink_;
    gameLink_.reset();
    heartbeat_.cancel();
    link->closeWhenSent();
    phase_ = Phase::kAway;
    ownTable_ = ownSeat_ = -1;
    // Comes back after a random absence between minAway and maxAway, starting at the game server
    // login.
    const auto away = Millis(std::uniform_int_distribution<int64_t>(
        habits_.minAway.count(), habits_.maxAway.count())(random_));
    after(away, &VirtualPlayer::logInGame);
}

}  // namespace centre::virt
