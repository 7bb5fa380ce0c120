/*
 * Runs the dice games that the room service starts at its tables, and talks to each player's game
 * program over its own link. start() registers a game under its room and table and arms a join
 * wait. Each program's join is checked by CheckJoin and binds its link to one seat, and turns
 * begin once every seat has a live program or the wait ends. nextTurn and roll alternate until the
 * rules name no current seat; then finish() removes the game, sends the result, closes the links
 * shortly after, writes the record and calls `finished`. Players leaving and links closing feed
 * back into the same turn loop.
 */
#include "centre/game/table_games.h"

#include <sodium.h>

#include <algorithm>
#include <chrono>
#include <limits>
#include <set>
#include <stdexcept>

#include "centre/core/connection.h"
#include "centre/core/log.h"
#include "centre/game/dice_rules.h"
#include "centre/game/program_link.h"
#include "formats/dice_record.h"
#include "net/gbk.h"
#include "net/messages/dice.h"

namespace centre {
namespace {

namespace dice = net::dice;
using Clock = std::chrono::steady_clock;
using TableKey = std::pair<RoomKey, int32_t>;

// After a game's last message its programs' links are closed, once the message has had time
// to leave (closing at once would drop what is still queued).
constexpr std::chrono::seconds kCloseAfterEnd{3};

// Rounds up to whole seconds and never goes below zero: 1500 ms left gives (1500 + 999) / 1000 =
// 2, 1 ms gives 1, and a past deadline gives 0.
int32_t SecondsLeft(Clock::time_point deadline) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    return static_cast<int32_t>(std::max<int64_t>(0, (left.count() + 999) / 1000));
}

std::string Describe(RoomKey room, int32_t table) {
    return std::to_string(room.server) + "/" + std::to_string(room.room) + " table " +
           std::to_string(table);
}

}  // namespace

// try_emplace keeps the first entry when a server id appears twice in the list.
std::map<int32_t, GameServerFacts> ServerFactsOf(const gamelist::GameList& list) {
    std::map<int32_t, GameServerFacts> facts;
    for (const auto& server : list.servers)
        facts.try_emplace(server.serverId, GameServerFacts{server.gameId, server.roomBase});
    return facts;
}

struct TableGames::Impl {
    // Owned by the games map. Timer handlers find it again by its table key and check its id, so
    // they never use a game that has already been removed.
    struct Game {
        Game(asio::io_context& loop, std::vector<DiceSeat> seats, int64_t stake)
            : rules(std::move(seats), stake), joinTimer(loop), turnTimer(loop) {}
        uint64_t id = 0;
        RoomKey room;
        int32_t table = 0;
        int64_t started = 0;                // seconds since 1970, for the record
        std::vector<SeatedPlayer> players;  // seat order
        DiceRules rules;
        JoinableGame joinable;
        // Held weakly: a closed link does not stay alive, and an expired entry counts as no
        // program at that seat.
        std::map<int32_t, std::weak_ptr<Connection>> programs;  // by seat
        bool turnsBegun = false;
        uint64_t turnSerial = 0;  // tells a stale turn timer from the current turn's
        Clock::time_point turnDeadline;
        std::vector<dice_record::Roll> rolls;
        asio::steady_timer joinTimer;
        asio::steady_timer turnTimer;
    };

    Impl(asio::io_context& loop, TableGameSettings settings,
         std::function<void(const GameOutcome&)> finished)
        : loop(loop), settings(std::move(settings)), finished(std::move(finished)) {}

    asio::io_context& loop;
    TableGameSettings settings;
    std::function<void(const GameOutcome&)> finished;
    std::map<TableKey, std::unique_ptr<Game>> games;
    std::map<Connection*, ProgramLink> links;
    uint64_t nextSerial = 0;
    // Timer handlers hold this weakly: once the object is gone they do nothing.
    std::shared_ptr<int> alive = std::make_shared<int>(0);

    Game* find(RoomKey room, int32_t table) {
        auto found = games.find({room, table});
        return found == games.end() ? nullptr : found->second.get();
    }

    int32_t throwDie() {
        // A configured throwDie is clamped into 1..6; otherwise randombytes_uniform(6) gives 0..5
        // without modulo bias, and adding 1 moves that into 1..6.
        if (settings.throwDie) return std::clamp(settings.throwDie(), 1, 6);
        return static_cast<int32_t>(randombytes_uniform(6)) + 1;  // unbiased
    }

    // Milliseconds since 1970 times 1000, plus a counter modulo 1000: two games started in the
    // same millisecond end in 000 and 001. The ids collide only if more than 1000 games start
    // within one millisecond.
    uint64_t newGameId() {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
        return static_cast<uint64_t>(ms) * 1000 + (nextSerial++ % 1000);
    }

    void sendToPrograms(Game& game, net::Packet& message) {
        for (auto& [seat, weak] : game.programs)
            if (auto connection = weak.lock(); connection && connection->isOpen())
                connection->send(message);
    }

    // The handler's own copy of the shared timer keeps the timer alive until it fires. The
    // connection is held weakly, so a link that is already gone is not kept open, and the handler
    // closes the link whatever the error code.
    void closeLater(const std::shared_ptr<Connection>& connection) {
        auto timer = std::make_shared<asio::steady_timer>(loop, kCloseAfterEnd);
        timer->async_wait([timer, weak = std::weak_ptr<Connection>(connection)](std::error_code) {
            if (auto c = weak.lock()) c->close();
        });
    }

    void beginTurns(Game& game) {
        // Both the join timer and the last program's join call this, so the flag makes the second
        // call do nothing.
        if (game.turnsBegun) return;
        game.turnsBegun = true;
        game.joinTimer.cancel();
        nextTurn(game);
    }

    // Tells everyone whose turn it is; rolls at once for a seat without a program.
    void nextTurn(Game& game) {
        // Cancelling ends the previous turn's wait; a handler that was already queued is turned
        // away by the serial check below.
        game.turnTimer.cancel();
        const auto seat = game.rules.current();
        // No current seat means the rules are done, so the game ends here.
        if (!seat) return finish(game);
        const uint64_t serial = ++game.turnSerial;
        game.turnDeadline = Clock::now() + settings.turnTimeout;
        net::DiceTurn turn =
            dice::ToLayout(dice::Turn{*seat, SecondsLeft(game.turnDeadline), game.rules.round()});
        sendToPrograms(game, turn);
        auto program = game.programs.find(*seat);
        // A seat without a live program is rolled for at once, and roll calls nextTurn again, so
        // this repeats until it reaches a seat with a program or the end.
        if (program == game.programs.end() || program->second.expired())
            return roll(game, *seat, true);
        game.turnTimer.expires_at(game.turnDeadline);
        // The handler captures the table key, the game id and the serial instead of the Game, so a
        // finished game, a newer game at the same table, or a later turn is not rolled for by a
        // stale wait.
        game.turnTimer.async_wait([this, weak = std::weak_ptr<int>(alive),
                                   key = TableKey{game.room, game.table}, id = game.id,
                                   serial](std::error_code ec) {
            if (ec || weak.expired()) return;
            Game* current = find(key.first, key.second);
            if (!current || current->id != id || current->turnSerial != serial) return;
            if (const auto seat = current->rules.current()) roll(*current, *seat, true);
        });
    }

    void roll(Game& game, int32_t seat, bool byServer) {
        // The rules turn the two dice into the throw; the record also keeps whether the server
        // rolled for the seat.
        const DiceThrow thrown = game.rules.roll({throwDie(), throwDie()});
        game.rolls.push_back({seat, thrown.round, thrown.dice, byServer});
        net::DiceRolled message =
            dice::ToLayout(dice::Rolled{seat, thrown.dice, thrown.total(), thrown.round, byServer});
        sendToPrograms(game, message);
        nextTurn(game);
    }

    // The game is over: it leaves the table first, so that `finished` may start the next.
    void finish(Game& ended) {
        // Extracted first, so that the table is free again before `finished` runs, while the node
        // keeps the Game alive for the rest of this function. An empty node means the game was
        // already finished or abandoned.
        auto node = games.extract({ended.room, ended.table});
        if (node.empty()) return;
        std::unique_ptr<Game> game = std::move(node.mapped());
        game->joinTimer.cancel();
        game->turnTimer.cancel();
        const auto seats = game->rules.outcome();

        // The message carries the stake clipped to the int32 maximum; the record keeps the full
        // 64-bit stake.
        dice::Result result{game->rules.winnerSeat().value_or(-1),
                            static_cast<int32_t>(std::min<int64_t>(
                                game->rules.stake(), std::numeric_limits<int32_t>::max())),
                            {}};
        GameOutcome outcome{game->room, game->table, {}};
        dice_record::Record record{game->id,
                                   gameNumberOf(game->room),
                                   game->room.server,
                                   game->room.room,
                                   game->table,
                                   game->started,
                                   game->rules.stake(),
                                   {},
                                   game->rolls,
                                   {}};
        // players[i] is taken as the player of seats[i]; start() sorted players by seat.
        for (size_t i = 0; i < seats.size(); ++i) {
            const DiceSeatOutcome& s = seats[i];
            const std::string& name = game->players[i].name;
            // The program message carries the name in GBK; the record and the outcome keep it in
            // UTF-8.
            result.seats.push_back(
                {s.seat, s.user, s.total, s.won, s.left, s.silverDelta, net::Utf8ToGbk(name)});
            outcome.seats.push_back({s.user, s.seat, s.silverDelta, s.won, s.total});
            record.players.push_back({s.seat, s.user, name});
            record.results.push_back({s.silverDelta, s.won, s.left});
        }
        net::DiceResult message = dice::ToLayout(result);
        sendToPrograms(*game, message);
        endLinks(*game);
        // A record that cannot be written is only logged; the outcome is still reported.
        if (!settings.recordFolder.empty() && !dice_record::Store(settings.recordFolder, record))
            LogWarning("the record of dice game " + std::to_string(game->id) +
                       " could not be written under " + settings.recordFolder.string());
        LogInfo("dice game " + std::to_string(game->id) + " at " +
                Describe(game->room, game->table) + " won by seat " +
                std::to_string(result.winnerSeat));
        // Called after the game has left the map and after its programs have had the result, so
        // `finished` may start a new game at the same table.
        if (finished) finished(outcome);
    }

    // The game's programs get no more messages; their links close shortly.
    void endLinks(Game& game) {
        for (auto& [seat, weak] : game.programs) {
            auto connection = weak.lock();
            if (!connection) continue;
            // The link stays, unjoined, so it cannot join another game before it closes.
            if (auto link = links.find(connection.get()); link != links.end())
                link->second.joined = false;
            closeLater(connection);
        }
        // With programs cleared, any later send for this game reaches no program.
        game.programs.clear();
    }

    // A server missing from the settings gives game number 0.
    int32_t gameNumberOf(RoomKey room) const {
        auto found = settings.servers.find(room.server);
        return found == settings.servers.end() ? 0 : found->second.gameNumber;
    }

    int32_t roomBaseOf(RoomKey room) const {
        auto found = settings.servers.find(room.server);
        return found == settings.servers.end() ? 0 : found->second.roomBase;
    }

    // Before CheckJoin runs, each seat's joined flag is refreshed from the live programs, so a
    // seat whose program has closed shows as open again. Every running game is a candidate, and
    // CheckJoin picks the game, if any.
    void join(Connection& connection, const net::Packet& packet) {
        auto layout = net::UnpackAs<net::DiceJoin>(packet);
        if (!layout) return;
        const dice::Join request = dice::JoinFrom(*layout);
        std::vector<const JoinableGame*> candidates;
        for (auto& [key, game] : games) {
            for (auto& seat : game->joinable.seats) {
                auto program = game->programs.find(seat.seat);
                seat.joined = program != game->programs.end() && !program->second.expired();
            }
            candidates.push_back(&game->joinable);
        }
        // Without a hallAddressOf callback, no hall address is given to CheckJoin.
        const auto hallAddress = settings.hallAddressOf ? settings.hallAddressOf(request.userNumber)
                                                        : std::optional<std::string>();
        const JoinVerdict verdict =
            CheckJoin(request, connection.peerHost(), hallAddress, candidates);
        dice::JoinReply reply{verdict.result, 0, {}};
        // verdict.game points at a game's joinable part, so the game itself is looked up again by
        // its room and table.
        Game* game = verdict.game ? find(verdict.game->room, verdict.game->table) : nullptr;
        if (game) {
            reply.stake = static_cast<int32_t>(
                std::min<int64_t>(game->rules.stake(), std::numeric_limits<int32_t>::max()));
            for (const SeatedPlayer& p : game->players)
                reply.players.push_back({p.seat, p.user, net::Utf8ToGbk(p.name)});
        }
        net::DiceJoinReply message = dice::ToLayout(reply);
        message.userNumber = request.userNumber;
        connection.reply(packet, message);
        LogInfo("game program of user " + std::to_string(request.userNumber) + " from " +
                connection.peerHost() + " joins table " + std::to_string(request.table) +
                ": result " + std::to_string(verdict.result));
        auto self = connection.shared_from_this();
        // A refused link keeps its unjoined entry in links, so onProgramPacket ignores any further
        // join on it, and it closes after kCloseAfterEnd.
        if (!game) {
            closeLater(self);  // its link stays unjoined: one join per link
            return;
        }
        connection.stopIdleTimeout();  // it waits quietly for its turn
        // Replaces the unjoined entry made in onProgramPacket with one bound to this game, its
        // user and its seat; rollRequest and onProgramClosed go by this entry.
        links[&connection] = {self,        true, game->room, game->table, request.userNumber,
                              request.seat};
        game->programs[request.seat] = self;
        // A program joining a game under way hears whose turn it is.
        if (game->turnsBegun) {
            if (const auto seat = game->rules.current()) {
                net::DiceTurn turn = dice::ToLayout(
                    dice::Turn{*seat, SecondsLeft(game->turnDeadline), game->rules.round()});
                connection.send(turn);
            }
        } else if (std::all_of(game->players.begin(), game->players.end(),
                               [&](const SeatedPlayer& p) {
                                   auto found = game->programs.find(p.seat);
                                   return found != game->programs.end() && !found->second.expired();
                               })) {
            beginTurns(*game);
        }
    }

    // A roll that is refused, because the link is unjoined, the game is gone, turns have not begun
    // or it is not this seat's turn, gets no reply.
    void rollRequest(Connection& connection, const net::Packet& packet) {
        auto layout = net::UnpackAs<net::DiceRollRequest>(packet);
        auto link = links.find(&connection);
        if (!layout || link == links.end() || !link->second.joined) return;
        Game* game = find(link->second.room, link->second.table);
        // Only the seat whose turn it is rolls, and only for itself.
        if (!game || !game->turnsBegun || layout->value != link->second.seat ||
            game->rules.current() != link->second.seat)
            return;
        roll(*game, link->second.seat, false);
    }
};

TableGames::TableGames(asio::io_context& loop, TableGameSettings settings,
                       std::function<void(const GameOutcome&)> finished)
    : impl_(std::make_unique<Impl>(loop, std::move(settings), std::move(finished))) {
    // randombytes_uniform needs libsodium initialised; sodium_init fails only with a negative
    // result, and a repeated call is not an error.
    if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}

TableGames::~TableGames() = default;

// Refuses, with nothing registered, when a game already runs at the table, a seat is out of range
// or repeated, the player count is outside the record's limits, or the stake is negative.
bool TableGames::start(RoomKey room, int32_t table, int64_t stake,
                       std::vector<SeatedPlayer> players) {
    if (impl_->find(room, table)) {
        LogWarning("a dice game already runs at " + Describe(room, table));
        return false;
    }
    std::set<int32_t> seats;
    for (const SeatedPlayer& p : players)
        if (p.seat < 0 || p.seat >= dice_record::kSeats || !seats.insert(p.seat).second)
            return false;
    if (players.size() < dice_record::kMinPlayers || players.size() > dice_record::kMaxPlayers ||
        stake < 0)
        return false;
    // Sorted by seat, so the players, the dice seats and the record all use seat order.
    std::sort(players.begin(), players.end(),
              [](const SeatedPlayer& a, const SeatedPlayer& b) { return a.seat < b.seat; });
    std::vector<DiceSeat> diceSeats;
    for (const SeatedPlayer& p : players) diceSeats.push_back({p.user, p.seat});
    auto game = std::make_unique<Impl::Game>(impl_->loop, std::move(diceSeats), stake);
    game->id = impl_->newGameId();
    game->room = room;
    game->table = table;
    game->started = std::chrono::duration_cast<std::chrono::seconds>(
                        std::chrono::system_clock::now().time_since_epoch())
                        .count();
    game->joinable.room = room;
    // The room number relative to the server's base, e.g. room 1003 with base 1000 gives 3; a
    // server missing from the settings has base 0, so the room stays as it is.
    game->joinable.roomOnCommandLine = room.room - impl_->roomBaseOf(room);
    game->joinable.table = table;
    for (const SeatedPlayer& p : players)
        game->joinable.seats.push_back({p.user, p.seat, p.ticket});
    game->players = std::move(players);
    // The reference stays valid after the move into the map, because the Game lives on the heap
    // behind the unique_ptr.
    Impl::Game& started = *game;
    impl_->games[{room, table}] = std::move(game);
    LogInfo("dice game " + std::to_string(started.id) + " starts at " + Describe(room, table));

    // Programs that have not joined by then are rolled for.
    started.joinTimer.expires_after(impl_->settings.joinTimeout);
    // The handler captures the raw Impl together with a weak token; an expired token means the
    // Impl is gone, and the id check ignores a newer game at the same table.
    started.joinTimer.async_wait([impl = impl_.get(), weak = std::weak_ptr<int>(impl_->alive), room,
                                  table, id = started.id](std::error_code ec) {
        if (ec || weak.expired()) return;
        Impl::Game* game = impl->find(room, table);
        if (game && game->id == id) impl->beginTurns(*game);
    });
    return true;
}

// Unlike finish(), this calls no `finished` and writes no record; the programs hear the call-off
// before their links are ended. The Game is destroyed when the node goes out of scope.
void TableGames::abandon(RoomKey room, int32_t table) {
    auto node = impl_->games.extract({room, table});
    if (node.empty()) return;
    Impl::Game& game = *node.mapped();
    net::DiceCalledOff message = net::dice::CalledOff(net::dice::kTableReset);
    impl_->sendToPrograms(game, message);
    impl_->endLinks(game);
    LogInfo("dice game " + std::to_string(game.id) + " at " + Describe(room, table) +
            " called off");
}

// The current seat and round are taken before the leave, so a change afterwards shows that the
// leaver held the turn or that the round was settled. Returns false when no game runs at the table
// or the rules refuse the leave.
bool TableGames::playerLeft(RoomKey room, int32_t table, int32_t user) {
    Impl::Game* game = impl_->find(room, table);
    if (!game) return false;
    const auto before = game->rules.current();
    const int32_t round = game->rules.round();
    if (!game->rules.leave(user)) return false;
    // finish() removes and destroys the game, so nothing uses `game` after this call.
    if (game->rules.over()) {
        impl_->finish(*game);
    } else if (game->turnsBegun &&
               (game->rules.current() != before || game->rules.round() != round)) {
        impl_->nextTurn(*game);  // it was the leaver's turn, or the round is settled
    }
    return true;
}

bool TableGames::running(RoomKey room, int32_t table) const {
    return impl_->find(room, table) != nullptr;
}

bool TableGames::isProgramJoin(const net::Packet& packet) const {
    return packet.type == net::msg::kDiceJoin;
}

void TableGames::onProgramPacket(Connection& connection, const net::Packet& packet) {
    switch (packet.type) {
        case net::msg::kDiceJoin:
            // One join per link: a second would let one link speak for two seats.
            if (!impl_->links.contains(&connection)) {
                impl_->links[&connection] =
                    ProgramLink{connection.shared_from_this(), false, {}, 0, 0, 0};
                impl_->join(connection, packet);
            }
            break;
        case net::msg::kDiceRollRequest:
            impl_->rollRequest(connection, packet);
            break;
        // Heartbeats are accepted without a log line.
        case net::msg::kHeartbeat:
            break;
        default:
            LogDebug("game program link ignores message type " + std::to_string(packet.type));
            break;
    }
}

// An unjoined link simply disappears. A joined link frees its seat in the game, so a new join can
// take it, and if the seat held the turn, nextTurn now finds no program there and rolls for it.
void TableGames::onProgramClosed(Connection& connection) {
    auto link = impl_->links.find(&connection);
    if (link == impl_->links.end()) return;
    // Copied before erase, which invalidates the iterator.
    const ProgramLink closed = link->second;
    impl_->links.erase(link);
    if (!closed.joined) return;
    Impl::Game* game = impl_->find(closed.room, closed.table);
    if (!game) return;
    game->programs.erase(closed.seat);
    // Its turn is rolled for now rather than at the end of the wait.
    if (game->turnsBegun && game->rules.current() == closed.seat) impl_->nextTurn(*game);
}

}  // namespace centre
