/*
 * Implements the room model's queries and edits: seat queries over each table's fixed seat array,
 * a lock-guarded map of the other users, duplicate-free number lists, and opening a room by
 * rebuilding the table vector. The own seat is never stored. ownTable, ownSeatIndex and
 * ownSeatState each rescan the tables for the own number as decimal text. addFriend and addBlack
 * remove the number from the other list first, so the two lists never share a number through them.
 */
#include "hall/room/logic/room_model.h"

#include <QMutexLocker>

#include "net/well_known_numbers.h"

namespace hall::room {

// Returns false at the first occupied seat that is not playing. An empty table also yields false,
// since `anyone` stays false. Example: seats playing, free, playing give true; playing, ready give
// false.
bool TableRecord::isPlaying() const {
    bool anyone = false;
    for (const SeatRecord& seat : seats) {
        if (!seat.occupied()) continue;
        if (seat.state != SeatState::kPlaying) return false;
        anyone = true;
    }
    return anyone;
}

// True as soon as one occupied seat plays, so a table with one playing and one waiting occupant is
// in a game but not isPlaying.
bool TableRecord::inGame() const {
    for (const SeatRecord& seat : seats)
        if (seat.occupied() && seat.state == SeatState::kPlaying) return true;
    return false;
}

int TableRecord::occupiedCount() const {
    int count = 0;
    for (const SeatRecord& seat : seats) count += seat.occupied() ? 1 : 0;
    return count;
}

// Compares decimal text, so the caller must pass the number exactly as QString::number writes it;
// the lowest matching index wins.
int TableRecord::seatOf(const QString& userNumberText) const {
    for (int i = 0; i < kSeatsPerTable; ++i)
        if (seats[i].occupied() && seats[i].occupant == userNumberText) return i;
    return -1;
}

void TableRecord::freeSeat(int seat) {
    // Out-of-range indexes are ignored without effect.
    if (seat < 0 || seat >= kSeatsPerTable) return;
    // The password goes before clear(), while the occupant is still known. An owner of 0 means
    // none, so a seat whose occupant text is not a number never clears it.
    if (seats[seat].occupied() && passwordOwner != 0 &&
        seats[seat].occupantNumber() == passwordOwner)
        clearPassword();
    seats[seat].clear();
}

// Returns a copy taken under the lock, so the caller keeps no reference into the hash.
std::optional<RoomUser> UserMap::find(int32_t number) const {
    QMutexLocker guard(&lock_);
    const auto it = users_.constFind(number);
    if (it == users_.constEnd()) return std::nullopt;
    return *it;
}

bool UserMap::contains(int32_t number) const {
    QMutexLocker guard(&lock_);
    return users_.contains(number);
}

// Replaces any existing entry with the same number.
void UserMap::put(RoomUser user) {
    QMutexLocker guard(&lock_);
    users_.insert(user.number, std::move(user));
}

void UserMap::remove(int32_t number) {
    QMutexLocker guard(&lock_);
    users_.remove(number);
}

void UserMap::clear() {
    QMutexLocker guard(&lock_);
    users_.clear();
}

int UserMap::size() const {
    QMutexLocker guard(&lock_);
    return int(users_.size());
}

// `visit` runs while the lock is held, so it must not call back into this map.
void UserMap::forEach(const std::function<void(const RoomUser&)>& visit) const {
    QMutexLocker guard(&lock_);
    for (const RoomUser& user : users_) visit(user);
}

bool UserMap::update(int32_t number, const std::function<void(RoomUser&)>& change) {
    QMutexLocker guard(&lock_);
    const auto it = users_.find(number);
    if (it == users_.end()) return false;
    change(*it);
    return true;
}

// Linear search; keeps the list free of duplicates and in the order added.
bool UserNumberList::add(int32_t number) {
    if (numbers_.contains(number)) return false;
    numbers_.append(number);
    return true;
}

bool UserNumberList::remove(int32_t number) { return numbers_.removeAll(number) > 0; }

// Goes through add(), so duplicates in the input keep their first place: {5, 7, 5} gives {5, 7}.
void UserNumberList::replace(const std::vector<int32_t>& numbers) {
    numbers_.clear();
    for (int32_t n : numbers) add(n);
}

void RoomModel::open(const RoomIdentity& room) {
    identity = room;
    // A negative count becomes 0, leaving no tables.
    if (identity.tableCount < 0) identity.tableCount = 0;
    tables.assign(size_t(identity.tableCount), TableRecord{});
    // Table i gets number i, which validTable and the grid rely on.
    for (int i = 0; i < identity.tableCount; ++i) tables[size_t(i)].number = i;
    own.table = -1;
    own.seat = -1;
    own.status = SeatState::kFree;
}

const TableRecord* RoomModel::ownTable() const {
    const QString mine = ownNumberText();
    for (const TableRecord& table : tables)
        if (table.seatOf(mine) >= 0) return &table;
    return nullptr;
}

int RoomModel::ownSeatIndex() const {
    const TableRecord* table = ownTable();
    return table ? table->seatOf(ownNumberText()) : -1;
}

int32_t RoomModel::ownSeatState() const {
    const TableRecord* table = ownTable();
    // The index is non-negative here, because ownTable returned this table only after seatOf found
    // the own number in it.
    return table ? table->seats[size_t(table->seatOf(ownNumberText()))].state
                 : int32_t(SeatState::kFree);
}

bool RoomModel::ownIsStaff() const { return net::IsStaffNumber(own.number); }

void RoomModel::addFriend(int32_t number) {
    blackList.remove(number);
    friends.add(number);
}

void RoomModel::addBlack(int32_t number) {
    friends.remove(number);
    blackList.add(number);
}

}  // namespace hall::room
