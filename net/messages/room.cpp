#include "net/messages/room.h"

#include "net/messages/numbered_fields.h"

namespace net::room {
namespace {

using fields::I;
using fields::ParseNumber;
using fields::S;

// The second int of a seat action tells the server what is asked.
constexpr int32_t kAskAuto = 0, kAskStand = 1, kAskSit = 2, kAskReady = 3;

// The user number goes both in the header and in int1, and int2 carries the ask code.
// SeatActionFrom skips int2, so the ask is known only from the message type.
template <class M>
M SeatActionLayout(const SeatAction& action, int32_t ask) {
    M layout;
    layout.userNumber = action.userNumber;
    I(layout, 1) = action.userNumber;
    I(layout, 2) = ask;
    I(layout, 3) = action.server;
    I(layout, 4) = action.room;
    I(layout, 5) = action.table;
    I(layout, 6) = action.seat;
    I(layout, 7) = action.face;
    layout.text = action.name;
    return layout;
}

// The header user number is whatever the caller passes: the user for 25 and 77, or the room's
// table count for 42.
template <class M>
M PairLayout(int32_t headerUser, RoomPair pair) {
    M layout;
    layout.userNumber = headerUser;
    layout.first = pair.server;
    layout.second = pair.room;
    return layout;
}

template <class M>
M ListLayout(const std::vector<int32_t>& users) {
    M layout;
    layout.values = users;
    return layout;
}

}  // namespace

Msg25 OpenRoomRequest(int32_t userNumber, RoomPair pair) {
    return PairLayout<Msg25>(userNumber, pair);
}
Msg42 RoomStateRequest(int32_t tableCount, RoomPair pair) {
    return PairLayout<Msg42>(tableCount, pair);
}
RoomPair PairFrom(const TwoIntBody& layout) { return {layout.first, layout.second}; }

Msg28 ToStandUp(const SeatAction& a) { return SeatActionLayout<Msg28>(a, kAskStand); }
Msg29 ToReady(const SeatAction& a) { return SeatActionLayout<Msg29>(a, kAskReady); }
Msg74 ToAutoSeat(const SeatAction& a) { return SeatActionLayout<Msg74>(a, kAskAuto); }

SeatAction SeatActionFrom(const SevenIntTextBody& l) {
    // The aggregate order is userNumber, server, room, table, seat, face, name, matching
    // SeatAction's field order.
    return {I(l, 1), I(l, 3), I(l, 4), I(l, 5), I(l, 6), I(l, 7), l.text};
}

Msg39 ToLayout(const SitRequest& r) {
    Msg39 layout;
    layout.userNumber = r.userNumber;
    I(layout, 1) = r.userNumber;
    I(layout, 2) = kAskSit;
    I(layout, 3) = r.server;
    I(layout, 4) = r.room;
    I(layout, 5) = r.table;
    I(layout, 6) = r.seat;
    I(layout, 7) = r.face;
    I(layout, 8) = r.currentTable;
    I(layout, 9) = r.currentSeat;
    // Int10 is zero in a request. In the reply 67 the same slot carries the result.
    I(layout, 10) = 0;
    // Each seat has one flag pair: the friend flag goes in int11+s and the black-list flag in
    // int17+s. For example, a friend at seat 2 sets int13 to 1. Six seats fill int11..int22.
    for (int s = 0; s < kSeatsPerTable; ++s) {
        I(layout, 11 + s) = r.friendAt[s] ? 1 : 0;
        I(layout, 17 + s) = r.blackAt[s] ? 1 : 0;
    }
    layout.text = r.password;
    return layout;
}

SitRequest FromLayout(const WideIntTextBody& l) {
    SitRequest r;
    r.userNumber = I(l, 1);
    r.server = I(l, 3);
    r.room = I(l, 4);
    r.table = I(l, 5);
    r.seat = I(l, 6);
    r.face = I(l, 7);
    r.currentTable = I(l, 8);
    r.currentSeat = I(l, 9);
    for (int s = 0; s < kSeatsPerTable; ++s) {
        // Any nonzero int reads as true, not only 1.
        r.friendAt[s] = I(l, 11 + s) != 0;
        r.blackAt[s] = I(l, 17 + s) != 0;
    }
    r.password = l.text;
    return r;
}

// Int1 and int7..int9 are not written in a reply.
Msg67 ToLayout(const SitReply& r) {
    Msg67 layout;
    I(layout, 2) = r.passwordOwner;
    I(layout, 3) = r.server;
    I(layout, 4) = r.room;
    I(layout, 5) = r.table;
    I(layout, 6) = r.seat;
    I(layout, 10) = r.result;
    layout.text = r.text;
    return layout;
}

SitReply FromLayout67(const WideIntTextBody& l) {
    // The order passwordOwner, server, room, table, seat, result, text must stay in step with
    // SitReply's field order.
    return {I(l, 2), I(l, 3), I(l, 4), I(l, 5), I(l, 6), I(l, 10), l.text};
}

namespace {
// Both 119 and 122 use these slots. Text1 and int1..int6 stay untouched.
void WriteSettings(GeneralBody& layout, const TableSettings& s) {
    S(layout, 2) = s.name;
    S(layout, 3) = s.bossKey;
    S(layout, 4) = s.password;
    I(layout, 7) = s.invitations;
    I(layout, 8) = s.allowSameAddress;
    I(layout, 9) = s.allowBlackListed;
    I(layout, 10) = s.friendsLimited;
}
}  // namespace

Msg119 ToChange(const TableSettings& settings, int32_t userNumber) {
    Msg119 layout;
    layout.userNumber = userNumber;
    WriteSettings(layout, settings);
    return layout;
}

// Unlike ToChange, the stored settings carry no header user number.
Msg122 ToStored(const TableSettings& settings) {
    Msg122 layout;
    WriteSettings(layout, settings);
    return layout;
}

TableSettings SettingsFrom(const GeneralBody& l) {
    // The aggregate order must match TableSettings: name, bossKey, password, then the four ints.
    return {S(l, 2), S(l, 3), S(l, 4), I(l, 7), I(l, 8), I(l, 9), I(l, 10)};
}

Msg121 AskSettingsRequest(int32_t userNumber, std::string_view ownName) {
    Msg121 layout;
    layout.userNumber = userNumber;
    layout.first = std::string(ownName);
    return layout;
}

Msg120 SettingsResult(int32_t value) {
    Msg120 layout;
    layout.value = value;
    return layout;
}

ThreeTextIntBody ToLayout(ListAction action, const UserAction& v) {
    ThreeTextIntBody layout;
    layout.type = static_cast<int32_t>(action);
    // A kick is addressed in the header to the user being kicked; every other action is addressed
    // to the acting user.
    layout.userNumber = action == ListAction::kKick ? v.other : v.userNumber;
    I(layout, 1) = v.userNumber;
    I(layout, 2) = v.other;
    I(layout, 3) = v.server;
    I(layout, 4) = v.room;
    // Only removal from the black list carries the tag, in the third text.
    if (action == ListAction::kRemoveBlack) layout.texts[2] = std::string(kRemoveBlackTag);
    return layout;
}

UserAction UserActionFrom(const ThreeTextIntBody& l) {
    // The type is not read back, so the caller must know the action from the message type it
    // received.
    return {I(l, 1), I(l, 2), I(l, 3), I(l, 4)};
}

// UserListBody entry ints, in order.
namespace {
// These names index UserEntry ints. Their order must equal the initializer order in ToLayout for
// message 55.
enum EntryInt {
    kNumber,
    kSilver,
    kWins,
    kLosses,
    kDraws,
    kEscapes,
    kTable,
    kSeat,
    kFace,
    kStatus,
    kGameValue,
    kRating,
    kScore
};
}  // namespace

Msg55 ToLayout(const RoomUsers& users) {
    Msg55 layout;
    layout.second = users.part;
    for (const RoomUserEntry& u : users.users) {
        UserEntry e;
        // The order here is the EntryInt order, because FromLayout55 reads each value by those
        // names.
        e.ints = {u.userNumber, u.silver, u.wins,   u.losses,    u.draws,  u.escapes, u.table,
                  u.seat,       u.face,   u.status, u.gameValue, u.rating, u.score};
        e.vip = u.vip;
        e.name = u.name;
        e.title = u.levelTitle;
        layout.entries.push_back(std::move(e));
    }
    return layout;
}

RoomUsers FromLayout55(const UserListBody& layout) {
    RoomUsers users;
    users.part = layout.second;
    for (const UserEntry& e : layout.entries) {
        const auto& i = e.ints;
        users.users.push_back({i[kNumber], i[kSilver], i[kWins], i[kLosses], i[kDraws], i[kEscapes],
                               i[kTable], i[kSeat], i[kFace], i[kStatus], i[kGameValue], i[kRating],
                               i[kScore], e.vip, e.name, e.title});
    }
    return users;
}

Msg78 ToLayout(const std::vector<GangEntry>& gangs) {
    Msg78 layout;
    for (const GangEntry& g : gangs) {
        UserEntry e;
        // A gang entry fills only the number int. The gang goes in the title and the post in the
        // third text.
        e.ints[kNumber] = g.userNumber;
        e.title = g.gang;
        e.text3 = g.post;
        layout.entries.push_back(std::move(e));
    }
    return layout;
}

std::vector<GangEntry> FromLayout78(const UserListBody& layout) {
    std::vector<GangEntry> gangs;
    for (const UserEntry& e : layout.entries) gangs.push_back({e.ints[kNumber], e.title, e.text3});
    return gangs;
}

Msg43 ToLayout(const std::vector<TablePassword>& passwords) {
    Msg43 layout;
    for (const TablePassword& p : passwords)
        layout.entries.push_back({p.table, p.owner, p.password});
    return layout;
}

std::vector<TablePassword> FromLayout43(const IdNameListBody& layout) {
    std::vector<TablePassword> passwords;
    for (const IdNameEntry& e : layout.entries) passwords.push_back({e.id, e.value, e.name});
    return passwords;
}

GeneralBody ToLayout(int32_t type, const SeatEvent& ev) {
    GeneralBody layout;
    layout.type = type;
    layout.userNumber = ev.headerUser;
    // User number and face travel as decimal text. SeatEventFrom parses them with ParseNumber, so
    // any text that is not a whole number reads as 0.
    S(layout, 1) = std::to_string(ev.userNumber);
    S(layout, 2) = ev.nickname;
    S(layout, 3) = std::to_string(ev.face);
    S(layout, 4) = ev.levelTitle;
    S(layout, 5) = ev.password;
    I(layout, 1) = ev.table;
    I(layout, 2) = ev.seat;
    I(layout, 3) = ev.server;
    I(layout, 4) = ev.room;
    I(layout, 5) = ev.playersLeft;
    // Int6 and int12 are skipped and keep their defaults.
    I(layout, 7) = ev.silver;
    I(layout, 8) = ev.wins;
    I(layout, 9) = ev.losses;
    I(layout, 10) = ev.draws;
    I(layout, 11) = ev.escapes;
    I(layout, 13) = ev.gameValue;
    I(layout, 14) = ev.rating;
    I(layout, 15) = ev.score;
    I(layout, 16) = ev.passwordOwner;
    I(layout, 17) = ev.vip;
    return layout;
}

SeatEvent SeatEventFrom(const GeneralBody& l) {
    SeatEvent ev;
    ev.headerUser = l.userNumber;
    ev.userNumber = ParseNumber(S(l, 1));
    ev.nickname = S(l, 2);
    ev.face = ParseNumber(S(l, 3));
    ev.levelTitle = S(l, 4);
    ev.password = S(l, 5);
    ev.table = I(l, 1);
    ev.seat = I(l, 2);
    ev.server = I(l, 3);
    ev.room = I(l, 4);
    ev.playersLeft = I(l, 5);
    ev.silver = I(l, 7);
    ev.wins = I(l, 8);
    ev.losses = I(l, 9);
    ev.draws = I(l, 10);
    ev.escapes = I(l, 11);
    ev.gameValue = I(l, 13);
    ev.rating = I(l, 14);
    ev.score = I(l, 15);
    ev.passwordOwner = I(l, 16);
    // Only the lowest byte is kept: int17 = 258 reads as vip 2.
    ev.vip = static_cast<uint8_t>(I(l, 17) & 0xFF);
    return ev;
}

Msg27 ToLayout(const StoodUp& m) {
    Msg27 layout;
    // Message 27 uses only int1 and the text.
    I(layout, 1) = m.passwordOwner;
    layout.text = m.text;
    return layout;
}

StoodUp FromLayout27(const SevenIntTextBody& l) { return {I(l, 1), l.text}; }

Msg101 ToLayout(const UserFigures& f) {
    Msg101 layout;
    layout.userNumber = f.userNumber;
    layout.first = f.name;
    layout.second = f.levelTitle;
    // The ints run user, face, silver, wins, losses, draws, escapes, rating, score. FromLayout101
    // reads i[0]..i[8] in that order.
    layout.ints = {f.userNumber, f.face,    f.silver, f.wins, f.losses,
                   f.draws,      f.escapes, f.rating, f.score};
    layout.flag = f.vip;
    return layout;
}

UserFigures FromLayout101(const TwoTextNineIntBody& l) {
    const auto& i = l.ints;
    return {i[0], i[1], i[2], i[3], i[4], i[5], i[6], i[7], i[8], l.flag, l.first, l.second};
}

Msg133 FriendList(const std::vector<int32_t>& users) { return ListLayout<Msg133>(users); }
Msg134 BlackList(const std::vector<int32_t>& users) { return ListLayout<Msg134>(users); }

Msg75 ServerMessage(std::string_view text) {
    Msg75 layout;
    // A first int of 0 asks the receiver to show the text.
    layout.first = 0;
    layout.text = std::string(text);
    return layout;
}

Msg141 ToLayout(const Notice& notice) {
    Msg141 layout;
    layout.text = notice.text;
    // The link is appended only when it is real. A notice with an empty or "NULL" link goes out as
    // its bare text.
    if (!notice.link.empty() && notice.link != "NULL") layout.text += "#" + notice.link;
    return layout;
}

Notice NoticeFrom(const TwoIntTextBody& layout) {
    // The text is cut at the first '#'. "Hi#abc" reads as text "Hi" and link "abc", and "Hi" reads
    // as link "NULL", so an empty link sent comes back as "NULL".
    const size_t hash = layout.text.find('#');
    if (hash == std::string::npos) return {layout.text, "NULL"};
    return {layout.text.substr(0, hash), layout.text.substr(hash + 1)};
}

Msg199 ToLayout(const UserEvent& ev) {
    Msg199 layout;
    layout.userNumber = ev.userNumber;
    // The kind goes in the first int and its argument in the text.
    layout.first = ev.kind;
    layout.text = ev.argument;
    return layout;
}

UserEvent FromLayout199(const TwoIntTextBody& l) { return {l.userNumber, l.first, l.text}; }

// The header carries the user, and the first and second ints carry server and room.
Msg77 RefreshUsers(int32_t userNumber, RoomPair pair) {
    return PairLayout<Msg77>(userNumber, pair);
}

}  // namespace net::room
