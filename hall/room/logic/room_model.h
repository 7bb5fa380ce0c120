#pragma once
// What the hall keeps about the room it shows: the room's identity, its tables and seats, the
// other users present (the user map), the own user's figures and seat, and the friend and black
// lists. The room controller changes it; the table page and the user list read it. QtCore only.
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "net/messages/room.h"

namespace hall::room {

using SeatState = net::room::SeatState;
inline constexpr int kSeatsPerTable = net::room::kSeatsPerTable;
// Tables of a page before any room is entered.
inline constexpr int kDefaultTableCount = 50;

// Room kinds: 0, 1, 4 free seating; 2, 3 match rooms (the server seats the user, most of the
// room is hidden); 5 automatic seating.
constexpr bool IsMatchKind(int kind) { return kind == 2 || kind == 3; }
constexpr bool IsServerSeatedKind(int kind) { return IsMatchKind(kind) || kind == 5; }

struct SeatRecord {
    QString occupant;  // user number in decimal; empty = free
    QString nickname;
    QString face;  // picture number in decimal
    int32_t state = SeatState::kFree;
    int32_t gameValue = 0;
    uint8_t vip = 0;

    bool occupied() const { return !occupant.isEmpty(); }
    // The occupant's user number; 0 when free or not a number.
    int32_t occupantNumber() const { return occupant.toInt(); }
    // Frees the seat: occupant and nickname cleared, state free.
    void clear() { *this = SeatRecord{}; }
};

struct TableRecord {
    int32_t number = 0;  // 0-based; users see number + 1
    QString spare;       // kept empty
    std::array<SeatRecord, kSeatsPerTable> seats;
    QString password;  // empty = none
    int32_t passwordOwner = 0;

    // At least one seat occupied and every occupied seat playing.
    bool isPlaying() const;
    // Some occupied seat is playing (a game runs at the table).
    bool inGame() const;
    int occupiedCount() const;
    // The first seat whose occupant is the user number text; -1 when none.
    int seatOf(const QString& userNumberText) const;
    // Frees `seat`, removing the password when its occupant owned it.
    void freeSeat(int seat);
    void clearPassword() {
        password.clear();
        passwordOwner = 0;
    }
};

// Another user present in the room (the own user is never one of these).
struct RoomUser {
    int32_t number = 0;
    QString name;
    int32_t silver = 0;
    int32_t wins = 0, losses = 0, draws = 0, escapes = 0;
    int32_t table = -1, seat = -1;
    int32_t face = 0;
    int32_t status = SeatState::kFree;
    QString levelTitle;  // 级别
    int32_t gameValue = 0;
    int32_t rating = 0;  // 等级分
    int32_t score = 0;   // 积分
    uint8_t vip = 0;     // 0 none, 1..4
    QString gang;        // 所属帮派
    QString gangPost;    // 帮中职务
};

// The own user: the same figures plus the own seat.
struct OwnUser : RoomUser {
    QString nickname;
};

// The users present, by user number. All room state changes on the UI thread; the lock is
// what a reader on another thread (a benchmark, a future status query) would take, and the
// rebuilds hold it for their whole walk.
class UserMap {
  public:
    std::optional<RoomUser> find(int32_t number) const;
    bool contains(int32_t number) const;
    void put(RoomUser user);
    void remove(int32_t number);
    void clear();
    int size() const;
    // Calls `visit` for every user under the lock (order unspecified).
    void forEach(const std::function<void(const RoomUser&)>& visit) const;
    // Changes one user under the lock; false when unknown.
    bool update(int32_t number, const std::function<void(RoomUser&)>& change);

  private:
    mutable QMutex lock_;  // guards users_
    QHash<int32_t, RoomUser> users_;
};

// A list of user numbers (friends or black list).
class UserNumberList {
  public:
    bool contains(int32_t number) const { return numbers_.contains(number); }
    // True when it was added (false when already there).
    bool add(int32_t number);
    bool remove(int32_t number);
    void replace(const std::vector<int32_t>& numbers);
    const QList<int32_t>& numbers() const { return numbers_; }

  private:
    QList<int32_t> numbers_;
};

struct RoomIdentity {
    int32_t server = 0;
    int32_t room = 0;
    int32_t game = 0;
    int32_t kind = 0;
    int32_t tableCount = kDefaultTableCount;
    bool sameRoom(int32_t s, int32_t r) const { return s == server && r == room; }
};

class RoomModel {
  public:
    RoomIdentity identity;
    std::vector<TableRecord> tables;  // tableCount, table i has number i
    UserMap users;
    OwnUser own;
    UserNumberList friends;
    UserNumberList blackList;

    // A fresh room: tables all free, no passwords. Users and own figures are kept.
    void open(const RoomIdentity& room);
    bool validTable(int table) const { return table >= 0 && table < int(tables.size()); }
    bool validSeat(int table, int seat) const {
        return validTable(table) && seat >= 0 && seat < kSeatsPerTable;
    }
    QString ownNumberText() const { return QString::number(own.number); }
    // The table the own user sits at (the first seat holding the own number), or nullptr.
    const TableRecord* ownTable() const;
    bool ownSeated() const { return ownTable() != nullptr; }
    // The own seat index, -1 when standing; the own seat state, kFree when standing.
    int ownSeatIndex() const;
    int32_t ownSeatState() const;
    bool ownIsStaff() const;

    // Adding a friend removes the user from the black list, and the reverse.
    void addFriend(int32_t number);
    void addBlack(int32_t number);
};

}  // namespace hall::room
