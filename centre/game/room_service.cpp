/*
 * Runs the rooms of the served game list: membership, seating and readiness, per-user table
 * settings and friend/black lists, and the broadcasts that keep every member's view in step. The
 * constructor builds one Room for each distinct served (server, room) whose game record exists.
 * open admits a member or reattaches one, and handle checks the header user and the rate limits
 * before dispatching the room requests. sit, autoSeat, ready and standUp change seats in
 * RoomTables and pass table starts and departures on to the TableGamePort. While depth_ is above
 * zero, leave only queues the user in pendingLeaves_, and finishOperation carries those leaves out
 * later.
 */
#include "centre/game/room_service.h"

#include <sodium.h>

#include <algorithm>

#include "centre/core/log.h"
#include "centre/game/room_parts.h"
#include "centre/game/room_service_parts.h"
#include "centre/login/account_rules.h"
#include "centre/login/login_service.h"
#include "centre/store/account_store.h"
#include "net/gbk.h"
#include "net/messages.h"

namespace centre {

using namespace net::room;

namespace {

// This is the rate limiter's key for a user; for example, user 1234 gives "u1234".
std::string Key(int32_t user) { return "u" + std::to_string(user); }

// A positive 31-bit number nobody can guess: the ticket of one seating.
int32_t DrawTicket() { return static_cast<int32_t>(randombytes_uniform(0x7FFFFFFF)) + 1; }

// Silver is int64 but the wire fields are int32. For example, 3,000,000,000 is sent as
// 2,147,483,647 instead of wrapping to a negative value.
int32_t Clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

// Accepts only bytes that come back identical after a round trip through UTF-8 and that contain no
// control bytes.
bool ValidGbk(const std::string& bytes) {
    return net::Utf8ToGbk(net::GbkToUtf8(bytes)) == bytes && !HasControlBytes(bytes);
}

}  // namespace

RoomService::RoomService(const gamelist::GameList& list, AccountStore& accounts, RoomStore& store,
                         TableGamePort& games, RoomServiceSettings settings, Clock clock)
    : accounts_(accounts),
      store_(store),
      games_(games),
      settings_(std::move(settings)),
      clock_(std::move(clock)),
      seatLimit_(settings_.seatRequests, settings_.seatWindow, clock_),
      otherLimit_(settings_.otherRequests, std::chrono::minutes(1), clock_) {
    for (const auto& r : list.rooms) {
        const RoomKey key{r.serverId, r.roomId};
        // A repeated (server, room) keeps its first record.
        if (rooms_.contains(key)) continue;
        const bool served = std::any_of(list.servers.begin(), list.servers.end(), [&](auto& s) {
            return s.serverId == r.serverId && s.gameId == r.gameId;
        });
        auto game = std::find_if(list.games.begin(), list.games.end(),
                                 [&](auto& g) { return g.id == r.gameId; });
        // A room whose game record is missing is dropped here altogether, whereas RoomOccupancy
        // keeps such a room with zero places.
        if (!served || game == list.games.end()) continue;
        auto room =
            std::make_unique<Room>(key, r.tableCount, game->seatsPerTable, game->minPlayers);
        room->kind = r.roomKind;
        room->game = r.gameId;
        room->gameName = game->name;
        const RoomLimits limits = LimitsOf(r, &*game);
        room->stake = r.roomParameter;
        room->minimumSilver = limits.minimumSilver;
        // In games of kind 2 and 12, sit() marks the seat ready as soon as it is taken, with no
        // ready request needed.
        room->readyOnSitting = game->gameKind == 2 || game->gameKind == 12;
        rooms_[key] = std::move(room);
    }
}

RoomService::~RoomService() = default;

// Lists the types handle() dispatches, plus 25, which open() takes.
bool RoomService::IsRoomRequest(int32_t type) {
    switch (type) {
        case net::msg::kMsg25:
        case net::msg::kMsg28:
        case net::msg::kMsg29:
        case net::msg::kMsg39:
        case net::msg::kMsg42:
        case net::msg::kMsg74:
        case net::msg::kMsg119:
        case net::msg::kMsg121:
        case net::msg::kMsg123:
        case net::msg::kMsg125:
        case net::msg::kMsg129:
        case net::msg::kMsg131:
        case net::msg::kMsg140:
            return true;
        default:
            return false;
    }
}

RoomService::Member* RoomService::memberOf(int32_t user) {
    auto found = members_.find(user);
    return found == members_.end() ? nullptr : found->second.get();
}

RoomService::Room* RoomService::roomOf(const Member& m) {
    auto found = rooms_.find(m.room);
    return found == rooms_.end() ? nullptr : found->second.get();
}

const RoomTables* RoomService::tables(RoomKey room) const {
    auto found = rooms_.find(room);
    return found == rooms_.end() ? nullptr : &found->second->tables;
}

// A table below 0 means the member is not seated. The pair returned is (table, seat).
std::optional<std::pair<int32_t, int32_t>> RoomService::seatOf(int32_t user) const {
    auto found = members_.find(user);
    if (found == members_.end() || found->second->table < 0) return std::nullopt;
    return std::make_pair(found->second->table, found->second->seat);
}

// Fills a new member from its account and the room store. With no account, nickname, face, silver,
// vip and clan stay at their defaults, while figures, settings and both lists still load. Text is
// converted to GBK once here for the wire.
void RoomService::loadMember(Member& m) {
    const Room* room = rooms_.at(m.room).get();
    m.party.user = m.user;
    m.party.staff = IsStaffNumber(m.user);
    if (auto account = accounts_.findByNumber(m.user)) {
        m.nickname = net::Utf8ToGbk(account->nickname);
        m.face = account->face;
        m.party.silver = account->silver;
        m.vip = static_cast<uint8_t>(EffectiveTier(*account, LocalDateToday()));
        m.gang = net::Utf8ToGbk(account->clan);
        m.post = net::Utf8ToGbk(account->clanPost);
    }
    m.figures = store_.figures(m.user, room->game);
    m.party.settings = store_.settings(m.user);
    m.party.friends = store_.list(m.user, UserListKind::kFriends);
    m.party.black = store_.list(m.user, UserListKind::kBlack);
}

// The wallet may have changed through the service centre since the user came in.
void RoomService::refreshSilver(Member& m) {
    if (auto account = accounts_.findByNumber(m.user)) m.party.silver = account->silver;
}

// Unprompted messages go to the member's current slot. replyTo instead copies the slot and
// sequence from the request it answers.
void RoomService::sendTo(Member& m, net::Packet& message) {
    message.routeSlot = m.slot;
    // With no send function in the link, the message is dropped without notice.
    if (m.link.send) m.link.send(message);
}

void RoomService::replyTo(Member& m, const net::Packet& request, net::Packet& message) {
    message.routeSlot = request.routeSlot;
    message.sequence = request.sequence;
    if (m.link.send) m.link.send(message);
}

// Takes a copy of the user numbers first and looks each one up again, so a callback that changes
// room.members neither breaks the loop nor reaches a removed member.
void RoomService::toRoom(Room& room, const std::function<void(Member&)>& each) {
    std::vector<int32_t> users;
    for (auto& [user, m] : room.members) users.push_back(user);
    for (int32_t user : users) {
        auto found = room.members.find(user);
        if (found != room.members.end()) each(*found->second);
    }
}

UserFigures RoomService::figuresOf(const Member& m) const {
    UserFigures f;
    f.userNumber = m.user;
    f.face = m.face;
    f.silver = Clamp32(m.party.silver);
    f.wins = m.figures.wins;
    f.losses = m.figures.losses;
    f.draws = m.figures.draws;
    f.escapes = m.figures.escapes;
    f.rating = m.figures.rating;
    f.score = m.figures.score;
    f.vip = m.vip;
    f.name = m.nickname;
    f.levelTitle = net::Utf8ToGbk(LevelTitle(m.figures.score));
    return f;
}

// The own flag only decides whether the seat's ticket goes into gameValue. An unseated member gets
// no status and no game value.
RoomUserEntry RoomService::entryOf(const Member& m, bool own) const {
    RoomUserEntry e;
    e.userNumber = m.user;
    e.silver = Clamp32(m.party.silver);
    e.wins = m.figures.wins;
    e.losses = m.figures.losses;
    e.draws = m.figures.draws;
    e.escapes = m.figures.escapes;
    e.table = m.table;
    e.seat = m.seat;
    e.face = m.face;
    e.rating = m.figures.rating;
    e.score = m.figures.score;
    e.vip = m.vip;
    e.name = m.nickname;
    e.levelTitle = net::Utf8ToGbk(LevelTitle(m.figures.score));
    if (m.table >= 0) {
        // The member's room is looked up with at(): a member exists only for a room found in
        // rooms_.
        const SeatHolder& s = rooms_.at(m.room)->tables.seat(m.table, m.seat);
        e.status = s.state;
        // The game value goes only to its owner.
        e.gameValue = own ? s.ticket : 0;
    }
    return e;
}

SeatEvent RoomService::seatEventOf(const Room& room, const Member& m, int32_t table,
                                   int32_t seat) const {
    SeatEvent ev;
    ev.userNumber = m.user;
    ev.nickname = m.nickname;
    ev.face = m.face;
    ev.levelTitle = net::Utf8ToGbk(LevelTitle(m.figures.score));
    ev.table = table;
    ev.seat = seat;
    ev.server = room.key.server;
    ev.room = room.key.room;
    ev.silver = Clamp32(m.party.silver);
    ev.wins = m.figures.wins;
    ev.losses = m.figures.losses;
    ev.draws = m.figures.draws;
    ev.escapes = m.figures.escapes;
    ev.rating = m.figures.rating;
    ev.score = m.figures.score;
    ev.vip = m.vip;
    // The table's password and owner are copied only when the table is valid.
    if (room.tables.validTable(table)) {
        ev.password = room.tables.table(table).password;
        ev.passwordOwner = room.tables.table(table).passwordOwner;
    }
    return ev;
}

// Admits the user on a 25 request whose pair matches key. An unparsable request, an unknown room,
// a mismatched pair or a rate-limited request is dropped with no reply.
void RoomService::open(int32_t user, RoomKey key, const net::Packet& request, RoomLink link) {
    Operation op(*this);
    auto layout = net::UnpackAs<net::Msg25>(request);
    auto roomFound = rooms_.find(key);
    if (!layout || roomFound == rooms_.end() || PairFrom(*layout) != RoomPair{key.server, key.room})
        return;
    if (!otherLimit_.allow(Key(user))) return;
    Room& room = *roomFound->second;
    Member* m = memberOf(user);
    // fresh covers a brand-new member and one arriving from another room. Reopening the same room
    // only rebinds the slot and link.
    const bool fresh = m == nullptr || !(m->room == key);
    if (m && !fresh) {
        // The page opened again: the new slot from now on, and the state once more.
        m->slot = request.routeSlot;
        m->link = std::move(link);
        m->party.address = m->link.address;
        m->stateSent = false;
    } else {
        // The old room is left at once, with its stand-up and broadcasts, before the new member
        // takes the user's entry in members_.
        if (m) leaveNow(user);
        auto created = std::make_unique<Member>();
        created->user = user;
        created->room = key;
        created->slot = request.routeSlot;
        created->link = std::move(link);
        created->party.address = created->link.address;
        m = created.get();
        loadMember(*m);
        // members_ owns the Member, while room.members holds only the raw pointer, so leaveNow and
        // removeMember must erase both.
        members_[user] = std::move(created);
        room.members[user] = m;
    }
    net::Msg54 entered;
    entered.userNumber = user;
    entered.first = key.server;
    entered.second = key.room;
    replyTo(*m, request, entered);
    // A reopened page gets only the 54 reply. stateSent was cleared, so its next 42 gets the full
    // state again.
    if (!fresh) return;
    // The others learn of the newcomer through its figures.
    const UserFigures figures = figuresOf(*m);
    toRoom(room, [&](Member& other) {
        if (other.user == user) return;
        auto message = ToLayout(figures);
        sendTo(other, message);
    });
}

// Answers one 42 for each open, because stateSent blocks repeats until open clears it. The order
// sent is: user list parts, table passwords, friend list, black list, gang parts, then the welcome
// notice.
void RoomService::sendRoomState(Member& m, const net::Packet& request) {
    auto layout = net::UnpackAs<net::Msg42>(request);
    Room* room = roomOf(m);
    if (!layout || !room || m.stateSent ||
        PairFrom(*layout) != RoomPair{m.room.server, m.room.room})
        return;
    m.stateSent = true;
    std::vector<RoomUserEntry> users;
    std::vector<GangEntry> gangs;
    for (auto& [user, other] : room->members) {
        const bool own = user == m.user;
        // Match rooms show each user only the own row.
        if (room->match() && !own) continue;
        users.push_back(entryOf(*other, own));
        if (!other->gang.empty() || !other->post.empty())
            gangs.push_back({user, other->gang, other->post});
    }
    for (auto& part : UserListParts(users)) replyTo(m, request, part);
    std::vector<TablePassword> passwords;
    for (int32_t t = 0; t < room->tables.tableCount(); ++t) {
        const TableState& table = room->tables.table(t);
        if (!table.password.empty()) passwords.push_back({t, table.passwordOwner, table.password});
    }
    // The password and gang parts are skipped when the list is empty, while the friend and black
    // lists are always sent.
    if (!passwords.empty())
        for (auto& part : PasswordParts(passwords)) replyTo(m, request, part);
    auto friends = FriendList(m.party.friends);
    replyTo(m, request, friends);
    auto black = BlackList(m.party.black);
    replyTo(m, request, black);
    if (!gangs.empty())
        for (auto& part : GangParts(gangs)) replyTo(m, request, part);
    if (!settings_.welcomeNotice.empty()) {
        auto welcome = ToLayout(Notice{net::Utf8ToGbk(settings_.welcomeNotice), "NULL"});
        sendTo(m, welcome);
    }
}

// Requests from users with no member entry are ignored. 42 is exempt from rate limiting, the seat
// requests (28, 29, 39 and 74) draw on seatLimit_, and all others draw on otherLimit_.
void RoomService::handle(int32_t user, const net::Packet& request) {
    Operation op(*this);
    Member* m = memberOf(user);
    if (!m) return;
    const int32_t type = request.type;
    const bool seatRequest = type == net::msg::kMsg28 || type == net::msg::kMsg29 ||
                             type == net::msg::kMsg39 || type == net::msg::kMsg74;
    // 42's header carries the table count, 140's the kicked user; every other request is
    // the user's own.
    if (type != net::msg::kMsg42 && type != net::msg::kMsg140 && request.userNumber != user) return;
    if (type != net::msg::kMsg42 && !(seatRequest ? seatLimit_ : otherLimit_).allow(Key(user)))
        return;
    switch (type) {
        case net::msg::kMsg42:
            sendRoomState(*m, request);
            break;
        case net::msg::kMsg39:
            sit(*m, request);
            break;
        case net::msg::kMsg28:
        case net::msg::kMsg74:
        case net::msg::kMsg29: {
            auto layout = net::UnpackAs<net::SevenIntTextBody>(request);  // 28, 29 and 74
            if (!layout) return;
            const SeatAction action = SeatActionFrom(*layout);
            Room* room = roomOf(*m);
            // The body must name the sender and its own room; a request aimed at another room is
            // dropped.
            if (!room || action.userNumber != user || action.server != m->room.server ||
                action.room != m->room.room)
                return;
            if (type == net::msg::kMsg29) {
                ready(*m, request);
            } else if (type == net::msg::kMsg28) {
                // 28 stands the user up. Match rooms ignore it, so a player there stays seated.
                if (m->table >= 0 && !room->match()) standUp(*room, *m);
            } else if (room->serverSeats() && m->table < 0) {
                autoSeat(*m);
            }
            break;
        }
        case net::msg::kMsg119:
        case net::msg::kMsg121:
            changeSettings(*m, request);
            break;
        case net::msg::kMsg123:
        case net::msg::kMsg125:
        case net::msg::kMsg129:
        case net::msg::kMsg131:
            changeList(*m, request);
            break;
        case net::msg::kMsg140:
            kick(*m, request);
            break;
        default:
            break;
    }
}

// Handles 39. It checks the seat and answers any refusal with no state change. Otherwise it
// repeats the answer for the same seat, moves within the same table, or frees the old seat and
// takes the new one. Rooms where the server seats ignore it.
void RoomService::sit(Member& m, const net::Packet& request) {
    auto layout = net::UnpackAs<net::Msg39>(request);
    Room* room = roomOf(m);
    if (!layout || !room || room->serverSeats()) return;
    const SitRequest r = FromLayout(*layout);
    if (r.userNumber != m.user || r.server != m.room.server || r.room != m.room.room) return;
    if (!room->tables.valid(r.table, r.seat)) return;
    // A player in a game stays at its table until the game ends or it stands up.
    if (m.table >= 0 && room->tables.seat(m.table, m.seat).state == kPlaying) return;
    // Silver is read again so the check sees wallet changes made since the member came in.
    refreshSilver(m);
    const int32_t code =
        CheckSeatRequest(room->tables, r.table, r.seat, r.password, m.party, room->minimumSilver,
                         [&](int32_t user) -> const SeatParty* {
                             auto found = room->members.find(user);
                             return found == room->members.end() ? nullptr : &found->second->party;
                         });
    SitReply reply;
    reply.server = m.room.server;
    reply.room = m.room.room;
    reply.table = r.table;
    reply.seat = r.seat;
    reply.result = code;
    if (code != kSitAccepted) {
        auto message = ToLayout(reply);
        replyTo(m, request, message);
        return;
    }
    if (m.table == r.table && m.seat == r.seat) {
        // Already there: the same answer again, nothing changes.
        reply.passwordOwner = room->tables.table(r.table).passwordOwner;
        reply.text = room->tables.table(r.table).password;
        auto message = ToLayout(reply);
        replyTo(m, request, message);
        return;
    }
    // The old table is kept so that tryStart can be run on it after the move.
    const int32_t oldTable = m.table;
    if (m.table == r.table) {
        // A move at the own table keeps the table's password.
        room->tables.move(r.table, m.seat, r.seat, DrawTicket());
    } else {
        // The first to sit gives the table the password offered: members only, as the
        // settings dialog allows, within the settings' limit.
        std::string password;
        // Example: a 13-byte password, or any password from a member with vip 0 who is not staff,
        // is dropped, and the seat is taken with the table left without a password.
        if ((m.vip > 0 || m.party.staff) && r.password.size() <= 12 && ValidGbk(r.password))
            password = r.password;
        // A member changing tables gives up the old seat before the new one is taken, so it never
        // holds two seats.
        if (m.table >= 0) room->tables.free(m.table, m.seat);
        room->tables.sit(m.user, r.table, r.seat, DrawTicket(), password);
    }
    m.table = r.table;
    m.seat = r.seat;
    m.idleSince.reset();
    reply.passwordOwner = room->tables.table(r.table).passwordOwner;
    reply.text = room->tables.table(r.table).password;
    auto message = ToLayout(reply);
    replyTo(m, request, message);
    // The reply goes first, then 58 to the whole room, then the automatic ready where the game
    // asks for it, which may start the table.
    seatAt(*room, m, r.table, r.seat);
    if (room->readyOnSitting) markReady(*room, m);
    // The table left behind has lost a player, so it is also checked for a start.
    if (oldTable >= 0 && oldTable != r.table) tryStart(*room, oldTable);
}

// Tells the room that m now sits at (table, seat) (58; the ticket only in m's copy).
void RoomService::seatAt(Room& room, Member& m, int32_t table, int32_t seat) {
    SeatEvent ev = seatEventOf(room, m, table, seat);
    const int32_t ticket = room.tables.seat(table, seat).ticket;
    toRoom(room, [&](Member& other) {
        ev.gameValue = other.user == m.user ? ticket : 0;
        auto message = ToLayout(net::msg::kMsg58, ev);
        sendTo(other, message);
    });
}

// Seats m at the first free seat in rooms where the server seats. No CheckSeatRequest runs here,
// so silver is checked directly, and staff are exempt. With no seat free, m is flagged and tried
// again by seatWaiting.
void RoomService::autoSeat(Member& m) {
    Room* room = roomOf(m);
    if (!room) return;
    refreshSilver(m);
    if (m.party.silver < room->minimumSilver && !m.party.staff) {
        SitReply reply;
        reply.server = m.room.server;
        reply.room = m.room.room;
        reply.result = kSitTooLittleSilver;
        auto message = ToLayout(reply);
        sendTo(m, message);
        return;
    }
    const auto free = room->tables.firstFreeSeat();
    if (!free) {
        m.waitingForSeat = true;  // seated when a table comes free
        return;
    }
    m.waitingForSeat = false;
    const auto [table, seat] = *free;
    // Seats chosen by the server get no password.
    room->tables.sit(m.user, table, seat, DrawTicket(), {});
    m.table = table;
    m.seat = seat;
    m.idleSince.reset();
    SitReply reply;
    reply.server = m.room.server;
    reply.room = m.room.room;
    reply.table = table;
    reply.seat = seat;
    auto message = ToLayout(reply);
    sendTo(m, message);
    seatAt(*room, m, table, seat);
    if (room->match()) {
        // Match rooms have no ready button: the server seats and readies.
        room->tables.setState(table, seat, kReady);
        tryStart(*room, table);
    } else {
        // Without a ready button the hall gets ready when prompted (199 kind 4).
        auto prompt = ToLayout(UserEvent{m.user, kReadyPrompt, std::to_string(table)});
        sendTo(m, prompt);
    }
}

// The waiting users are collected before any seating starts. Those who still find no free seat
// keep their flag for the next seat that frees.
void RoomService::seatWaiting(Room& room) {
    std::vector<int32_t> waiting;
    for (auto& [user, m] : room.members)
        if (m->waitingForSeat && m->table < 0) waiting.push_back(user);
    for (int32_t user : waiting)
        if (Member* m = memberOf(user)) autoSeat(*m);
}

// Handles 29. Only a seat in state kSeated can become ready, so a seat already ready or playing is
// left alone. Match rooms ready through autoSeat instead.
void RoomService::ready(Member& m, const net::Packet& request) {
    auto layout = net::UnpackAs<net::Msg29>(request);
    Room* room = roomOf(m);
    if (!layout || !room || room->match()) return;
    const SeatAction action = SeatActionFrom(*layout);
    // Only at the own seat, as the server knows it.
    if (m.table < 0 || action.table != m.table || action.seat != m.seat) return;
    if (room->tables.seat(m.table, m.seat).state != kSeated) return;
    markReady(*room, m);
}

// m's seat is ready (65 to the room); the table's game starts when all are.
void RoomService::markReady(Room& room, Member& m) {
    room.tables.setState(m.table, m.seat, kReady);
    SeatEvent ev = seatEventOf(room, m, m.table, m.seat);
    toRoom(room, [&](Member& other) {
        auto message = ToLayout(net::msg::kMsg65, ev);
        sendTo(other, message);
    });
    tryStart(room, m.table);
}

// inGame and the event are read before the seat is freed, because both depend on that seat. In a
// running game, the room gets 71 with the count of players left and the game port is told.
// Otherwise the room gets 59, the table may start, and waiting members get a try at the seat.
void RoomService::standUp(Room& room, Member& m) {
    if (m.table < 0) return;
    const int32_t table = m.table, seat = m.seat;
    const bool inGame =
        room.tables.table(table).playing && room.tables.seat(table, seat).state == kPlaying;
    SeatEvent ev = seatEventOf(room, m, table, seat);
    room.tables.free(table, seat);
    m.table = m.seat = -1;
    m.idleSince.reset();
    if (inGame) {
        // Leaving a game loses it; the game goes on without the player.
        room.tables.noteLeftDuringGame(table, m.user);
        ev.headerUser = m.user;
        ev.playersLeft = room.tables.seatedCount(table);
        toRoom(room, [&](Member& other) {
            auto message = ToLayout(net::msg::kMsg71, ev);
            message.userNumber = m.user;
            sendTo(other, message);
        });
        games_.playerLeft(room.key, table, m.user);
        return;
    }
    toRoom(room, [&](Member& other) {
        auto message = ToLayout(net::msg::kMsg59, ev);
        sendTo(other, message);
    });
    tryStart(room, table);
    seatWaiting(room);
}

// 121 sends the stored settings back as GBK. 119 checks new settings and saves them, answering 1
// when they are saved and 0 when any field is invalid, in which case nothing is stored.
void RoomService::changeSettings(Member& m, const net::Packet& request) {
    if (request.type == net::msg::kMsg121) {
        if (!net::UnpackAs<net::Msg121>(request)) return;
        const StoredTableSettings& s = m.party.settings;
        TableSettings wire{{},
                           net::Utf8ToGbk(s.bossKey),
                           net::Utf8ToGbk(s.password),
                           s.invitations,
                           s.allowSameAddress,
                           s.allowBlackListed,
                           s.friendsLimited};
        auto message = ToStored(wire);
        message.userNumber = m.user;
        replyTo(m, request, message);
        return;
    }
    auto layout = net::UnpackAs<net::Msg119>(request);
    if (!layout) return;
    const TableSettings wanted = SettingsFrom(*layout);
    // The three flags must each be exactly 0 or 1.
    auto flag = [](int32_t v) { return v == 0 || v == 1; };
    // The boss key is one character: one printable ASCII byte or one GBK double-byte one.
    const bool keyOk =
        wanted.bossKey.empty() ||
        (wanted.bossKey.size() == 1 && wanted.bossKey[0] > ' ' && wanted.bossKey[0] < 0x7F) ||
        (wanted.bossKey.size() == 2 && static_cast<unsigned char>(wanted.bossKey[0]) >= 0x81 &&
         ValidGbk(wanted.bossKey));
    // Example: invitations of 3, or allowSameAddress of 2, fails the whole request, and no field
    // is saved.
    const bool ok = keyOk && wanted.password.size() <= 12 && ValidGbk(wanted.password) &&
                    wanted.invitations >= 0 && wanted.invitations <= 2 &&
                    flag(wanted.allowSameAddress) && flag(wanted.allowBlackListed) &&
                    flag(wanted.friendsLimited);
    if (ok) {
        // Stored as UTF-8. The member's in-memory copy is replaced too, so later seat checks see
        // the new settings.
        StoredTableSettings s{
            net::GbkToUtf8(wanted.bossKey), net::GbkToUtf8(wanted.password), wanted.invitations,
            wanted.allowSameAddress,        wanted.allowBlackListed,         wanted.friendsLimited};
        store_.setSettings(m.user, s);
        m.party.settings = s;
    }
    auto message = SettingsResult(ok ? 1 : 0);
    message.userNumber = m.user;
    replyTo(m, request, message);
}

// Sends no reply. After the store changes, both cached lists are read back from the store rather
// than edited in place, so they match whatever the store kept, for example after a repeated add.
void RoomService::changeList(Member& m, const net::Packet& request) {
    auto layout = net::UnpackAs<net::ThreeTextIntBody>(request);  // 123, 125, 129, 131
    if (!layout) return;
    const UserAction a = UserActionFrom(*layout);
    if (a.userNumber != m.user || a.server != m.room.server || a.room != m.room.room) return;
    switch (request.type) {
        case net::msg::kMsg123:
            store_.addToList(m.user, UserListKind::kFriends, a.other);
            break;
        case net::msg::kMsg125:
            store_.addToList(m.user, UserListKind::kBlack, a.other);
            break;
        case net::msg::kMsg129:
            store_.removeFromList(m.user, UserListKind::kFriends, a.other);
            break;
        case net::msg::kMsg131:
            store_.removeFromList(m.user, UserListKind::kBlack, a.other);
            break;
    }
    m.party.friends = store_.list(m.user, UserListKind::kFriends);
    m.party.black = store_.list(m.user, UserListKind::kBlack);
}

void RoomService::kick(Member& m, const net::Packet& request) {
    auto layout = net::UnpackAs<net::Msg140>(request);
    Room* room = roomOf(m);
    if (!layout || !room) return;
    const UserAction a = UserActionFrom(*layout);
    // The kicked user must appear both as other in the body and as the header user.
    if (a.userNumber != m.user || a.other != request.userNumber || a.server != m.room.server ||
        a.room != m.room.room)
        return;
    auto found = room->members.find(a.other);
    if (found == room->members.end() || a.other == m.user) return;
    Member& target = *found->second;
    // A higher tier may kick a lower one; staff kick anybody but staff; nobody kicks staff.
    const bool allowed = !target.party.staff && (m.party.staff || m.vip > target.vip);
    // Only a seated target can be kicked.
    if (!allowed || target.table < 0) return;
    // Nobody is kicked out of a running game: that would cost the stake.
    if (room->tables.seat(target.table, target.seat).state == kPlaying) return;
    // The table's password owner is read before standUp frees the target's seat.
    StoodUp told{room->tables.table(target.table).passwordOwner,
                 net::Utf8ToGbk("您被" + net::GbkToUtf8(m.nickname) + "请出了座位。")};
    standUp(*room, target);
    auto message = ToLayout(told);
    message.userNumber = target.user;
    sendTo(target, message);
}

// While depth_ is above zero, the leave is queued for finishOperation instead of erasing a member
// in the middle of another handler.
void RoomService::leave(int32_t user) {
    if (depth_ > 0) {
        pendingLeaves_.push_back(user);
        return;
    }
    Operation op(*this);
    leaveNow(user);
}

// The order matters. First the member stands up, which broadcasts and may tell the game. Then it
// is removed from room.members, so the link-lost message reaches only the others. Then its owning
// entry is erased. A room left empty has its tables reset.
void RoomService::leaveNow(int32_t user) {
    Member* m = memberOf(user);
    if (!m) return;
    Room* room = roomOf(*m);
    if (room) {
        if (m->table >= 0) standUp(*room, *m);
        room->members.erase(user);
        toRoom(*room, [&](Member& other) {
            auto message = ToLayout(UserEvent{user, kLinkLost, {}});
            sendTo(other, message);
        });
    }
    removeMember(user);
    if (room && room->members.empty()) resetTables(room->key);
}

void RoomService::removeMember(int32_t user) { members_.erase(user); }

// The Operation is scoped to the inner block, so it has ended before leave is called.
void RoomService::loggedInElsewhere(int32_t user) {
    {
        Operation op(*this);
        Member* m = memberOf(user);
        if (!m) return;
        auto message = ToLayout(UserEvent{user, kLoggedInElsewhere, {}});
        sendTo(*m, message);
    }
    leave(user);
}

// Works through the queue from its back, taking the most recent leave first. Any leave queued
// while it runs is also picked up before the loop ends.
void RoomService::finishOperation() {
    while (!pendingLeaves_.empty()) {
        const int32_t user = pendingLeaves_.back();
        pendingLeaves_.pop_back();
        leave(user);
    }
}

// Puts the new balance into the member and sends its figures to the whole room, the member
// included.
void RoomService::walletChanged(int32_t user, int64_t silver) {
    Operation op(*this);
    Member* m = memberOf(user);
    if (!m) return;
    auto found = rooms_.find(m->room);
    if (found == rooms_.end()) return;
    m->party.silver = silver;
    const UserFigures figures = figuresOf(*m);
    toRoom(*found->second, [&](Member& other) {
        auto message = ToLayout(figures);
        sendTo(other, message);
    });
}

// Returns false when the user has no member entry, so no notice was sent.
bool RoomService::notice(int32_t user, const std::string& textUtf8, const std::string& link) {
    Operation op(*this);
    Member* m = memberOf(user);
    if (!m) return false;
    auto message = ToLayout(Notice{net::Utf8ToGbk(textUtf8), net::Utf8ToGbk(link)});
    message.userNumber = user;
    sendTo(*m, message);
    return true;
}

}  // namespace centre
