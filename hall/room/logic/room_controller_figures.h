#pragma once
// Reading a user's figures out of the room's messages, shared by the room controller's handlers.
#include "hall/room/logic/room_model.h"
#include "net/messages/room.h"
#include "platform/gbk_text.h"

namespace hall::room::figures {

namespace r = net::room;

inline RoomUser UserFromEntry(const r::RoomUserEntry& e) {
    RoomUser u;
    u.number = e.userNumber;
    u.name = FromGbk(e.name);
    u.silver = e.silver;
    u.wins = e.wins;
    u.losses = e.losses;
    u.draws = e.draws;
    u.escapes = e.escapes;
    u.face = e.face;
    u.status = e.status;
    u.levelTitle = FromGbk(e.levelTitle);
    u.gameValue = e.gameValue;
    u.rating = e.rating;
    u.score = e.score;
    u.vip = e.vip;
    return u;
}

// The figures every user record carries, from a seat event.
template <class User>
void TakeFigures(User& u, const r::SeatEvent& e) {
    u.silver = e.silver;
    u.wins = e.wins;
    u.losses = e.losses;
    u.draws = e.draws;
    u.escapes = e.escapes;
    u.levelTitle = FromGbk(e.levelTitle);
    u.rating = e.rating;
    u.score = e.score;
}

template <class User>
void TakeFigures(User& u, const r::UserFigures& f) {
    u.silver = f.silver;
    u.wins = f.wins;
    u.losses = f.losses;
    u.draws = f.draws;
    u.escapes = f.escapes;
    u.levelTitle = FromGbk(f.levelTitle);
    u.rating = f.rating;
    u.score = f.score;
    u.vip = f.vip;
}

inline bool IsStanding(int32_t status) { return status == r::kFree || status == 0; }

}  // namespace hall::room::figures
