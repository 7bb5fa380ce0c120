// RoomService: a table's game from its start to its booked outcome, resets and idle players.
#include <algorithm>

#include "centre/core/log.h"
#include "centre/game/room_service.h"
#include "centre/game/room_service_parts.h"
#include "net/gbk.h"
#include "net/messages.h"

namespace centre {

using namespace net::room;

// Returns without change when the table is invalid or not ready. Empty seats and seats whose user
// has no member are left out of the player list.
void RoomService::tryStart(Room& room, int32_t table) {
    if (!room.tables.validTable(table) || !room.tables.readyToStart(table)) return;
    // The table is marked playing before any message is sent.
    room.tables.setPlaying(table, true);
    std::vector<SeatedPlayer> players;
    std::vector<Member*> seated;
    for (int32_t s = 0; s < room.tables.seatsPerTable(); ++s) {
        const SeatHolder& holder = room.tables.seat(table, s);
        if (holder.user == 0) continue;
        Member* m = memberOf(holder.user);
        if (!m) continue;
        players.push_back({m->user, s, net::GbkToUtf8(m->nickname), holder.ticket});
        seated.push_back(m);
    }
    // Each player's own start first: a hall that already saw the table playing (66) would
    // take its 64 as a repeat and start no game program.
    for (Member* m : seated) {
        SeatEvent ev = seatEventOf(room, *m, table, m->seat);
        // Each player's own start message carries that seat's ticket.
        ev.gameValue = room.tables.seat(table, m->seat).ticket;
        auto message = ToLayout(net::msg::kGameStartMessage, ev);
        message.userNumber = m->user;
        sendTo(*m, message);
    }
    SeatEvent whole;
    whole.table = table;
    whole.server = room.key.server;
    whole.room = room.key.room;
    toRoom(room, [&](Member& other) {
        auto message = ToLayout(net::msg::kMsg66, whole);
        sendTo(other, message);
    });
    // When the game cannot start, the playing mark is undone and the room receives kMsg76, the
    // same message finished sends when a table stops playing.
    if (!games_.start(room.key, table, room.stake, players)) {
        LogWarning("table " + std::to_string(table) + " of room " +
                   std::to_string(room.key.server) + "/" + std::to_string(room.key.room) +
                   " could not start its game");
        room.tables.setPlaying(table, false);
        toRoom(room, [&](Member& other) {
            auto message = ToLayout(net::msg::kMsg76, whole);
            sendTo(other, message);
        });
    }
}

void RoomService::broadcastFigures(Room& room, Member& m) {
    const UserFigures figures = figuresOf(m);
    toRoom(room, [&](Member& other) {
        auto message = ToLayout(figures);
        sendTo(other, message);
    });
    // The lobby shows the own silver too.
    auto lobby = ToLayout(figures);
    lobby.routeSlot = 0;
    if (m.link.send) m.link.send(lobby);
    auto refresh = RefreshUsers(m.user, {room.key.server, room.key.room});
    sendTo(m, refresh);
}

void RoomService::finished(const GameOutcome& outcome) {
    Operation op(*this);
    auto found = rooms_.find(outcome.room);
    if (found == rooms_.end()) return;
    Room& room = *found->second;
    // Outcomes for an unknown room or for a table that is not playing are dropped. Because the
    // table is unmarked below, a second outcome for the same game is ignored.
    if (!room.tables.validTable(outcome.table) || !room.tables.table(outcome.table).playing) return;
    const TableState& table = room.tables.table(outcome.table);
    // Only the players of this game are booked: those still seated and those who left it.
    std::vector<PlayerResult> results;
    for (const SeatResult& r : outcome.seats) {
        const bool seated = std::any_of(table.seats.begin(), table.seats.end(),
                                        [&](const SeatHolder& s) { return s.user == r.user; });
        const bool left = table.leftDuringGame.contains(r.user);
        if (!seated && !left) continue;
        // A user listed twice in the outcome is booked once, and the first entry wins.
        if (std::any_of(results.begin(), results.end(),
                        [&](const PlayerResult& p) { return p.user == r.user; }))
            continue;
        // For example, a win gives kWin; a delta of -50 gives kLoss; a player who left with a
        // delta of +10 and did not win still gets kLoss; a seated player with a delta of 0 gets
        // kDraw.
        const SeatOutcome how = r.won                       ? SeatOutcome::kWin
                                : r.silverDelta < 0 || left ? SeatOutcome::kLoss
                                                            : SeatOutcome::kDraw;
        results.push_back({r.user, r.silverDelta, how, left});
    }
    std::vector<BookedResult> booked;
    // When booking fails, booked stays empty, so no figures are sent, but the table is still freed
    // below.
    try {
        booked = store_.bookGame(room.game, room.gameName, results);
    } catch (const std::exception& e) {
        // Nothing was booked; the table is freed all the same.
        LogWarning(std::string("booking a game failed: ") + e.what());
    }
    room.tables.setPlaying(outcome.table, false);
    SeatEvent whole;
    whole.table = outcome.table;
    whole.server = room.key.server;
    whole.room = room.key.room;
    toRoom(room, [&](Member& other) {
        auto message = ToLayout(net::msg::kMsg76, whole);
        sendTo(other, message);
    });
    for (const BookedResult& b : booked) {
        Member* m = memberOf(b.user);
        // Only members still in this room get their silver and figures updated and broadcast.
        if (!m || !(m->room == room.key)) continue;
        m->party.silver = b.silver;
        m->figures = b.figures;
        broadcastFigures(room, *m);
    }
    // What comes next for each player still at the table.
    for (int32_t s = 0; s < room.tables.seatsPerTable(); ++s) {
        const int32_t user = room.tables.seat(outcome.table, s).user;
        Member* m = user ? memberOf(user) : nullptr;
        if (!m) continue;
        if (room.match()) {
            // Match rooms seat players anew for every game: the hall asks again (74).
            SeatEvent ev = seatEventOf(room, *m, outcome.table, s);
            room.tables.free(outcome.table, s);
            m->table = m->seat = -1;
            auto message = ToLayout(net::msg::kMsg71, ev);
            message.userNumber = m->user;
            sendTo(*m, message);
        } else if (m->party.silver < room.minimumSilver && !m->party.staff) {
            auto prompt = ToLayout(UserEvent{m->user, kStandUpPrompt, {}});
            sendTo(*m, prompt);
        } else if (room.serverSeats()) {
            auto prompt = ToLayout(UserEvent{m->user, kReadyPrompt, std::to_string(outcome.table)});
            sendTo(*m, prompt);
        }
    }
    // Runs after the seats of match rooms have been freed, so waiting players can take them.
    seatWaiting(room);
}

void RoomService::resetTables(RoomKey key) {
    Operation op(*this);
    auto found = rooms_.find(key);
    if (found == rooms_.end()) return;
    Room& room = *found->second;
    // Running games are abandoned before the tables are cleared. Every member then loses its seat
    // and its idle timer.
    for (int32_t t = 0; t < room.tables.tableCount(); ++t)
        if (room.tables.table(t).playing) games_.abandon(key, t);
    room.tables.clear();
    for (auto& [user, m] : room.members) {
        m->table = m->seat = -1;
        m->idleSince.reset();
    }
    SeatEvent whole;
    whole.server = key.server;
    whole.room = key.room;
    toRoom(room, [&](Member& other) {
        auto message = ToLayout(net::msg::kMsg72, whole);
        sendTo(other, message);
    });
}

void RoomService::tick() {
    Operation op(*this);
    const auto now = clock_();
    for (auto& [key, room] : rooms_) {
        // Match rooms are skipped: their players are seated anew for each game.
        if (room->match()) continue;
        std::vector<int32_t> idle;
        for (auto& [user, m] : room->members) {
            if (m->table < 0) continue;
            const TableState& t = room->tables.table(m->table);
            bool othersReady = !t.playing;
            int32_t others = 0;
            for (const SeatHolder& s : t.seats) {
                if (s.user == 0 || s.user == user) continue;
                ++others;
                if (s.state != kReady) othersReady = false;
            }
            // A member is waited for when its table is not playing, at least one other player sits
            // there, every other player is ready and this member is only seated. For example, with
            // two others ready and this member seated, the timer starts; after idleAtReadyTable
            // has passed, the member is stood up.
            const bool waitedFor =
                othersReady && others > 0 && room->tables.seat(m->table, m->seat).state == kSeated;
            if (!waitedFor) {
                m->idleSince.reset();
                continue;
            }
            if (!m->idleSince) m->idleSince = now;
            if (now - *m->idleSince >= settings_.idleAtReadyTable) idle.push_back(user);
        }
        // Idle users are collected first and stood up afterwards, so the members map is not
        // changed while it is being walked.
        for (int32_t user : idle) {
            Member* m = memberOf(user);
            // The member is looked up again, because standing up an earlier user may have changed
            // the state.
            if (!m || m->table < 0) continue;
            StoodUp told{room->tables.table(m->table).passwordOwner,
                         net::Utf8ToGbk("您长时间没有举手，已被请出座位。")};
            standUp(*room, *m);
            auto message = ToLayout(told);
            message.userNumber = user;
            sendTo(*m, message);
        }
    }
}

}  // namespace centre
