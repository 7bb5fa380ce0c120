#pragma once
// The seat search: the first free seat of a table that is not in a game, from the search's
// start table to the last (no wrap), and the shrinking white square that shows the found seat
// before it is asked for. QtCore only.
#include <QString>

#include "hall/room/logic/room_model.h"

namespace hall::room {

inline const QString kNoFreeSeatText = QStringLiteral(" 无空座位！");
inline const QString kStandUpFirstText = QStringLiteral("请站起来后再找座位！");

struct SeatSearch {
    enum class Result { kFound, kNoFreeSeat, kStandUpFirst, kNotHere };
    Result result = Result::kNotHere;
    int table = -1;
    int seat = -1;
};

// `layoutSeats` = LayoutSeatCount of the game. kNotHere in rooms where the server seats users.
SeatSearch FindSeat(const RoomModel& model, int layoutSeats, int startTable);

// The highlight animation: size 128 at the start, then on each tick 16 less while above 32;
// the tick after that asks for the seat and moves the search start to the next table.
class FindSeatAnimation {
  public:
    static constexpr int kStartSize = 128;
    static constexpr int kSizeStep = 16;
    static constexpr int kVisibleAbove = 32;
    static constexpr int kFirstTickMs = 100;
    static constexpr int kTickMs = 50;

    struct Tick {
        bool redraw = false;  // the found table's area changed
        bool sit = false;     // SitHere(table, seat) now; the animation is over
        int nextMs = 0;       // the next tick, 0 = none
    };

    void start(int table, int seat);
    Tick tick(int tableCount);
    // A new room: no highlight, search from the first table.
    void reset();

    bool running() const { return size_ != 0; }
    bool highlightVisible() const { return size_ > kVisibleAbove; }
    int size() const { return size_; }
    int table() const { return table_; }
    int seat() const { return seat_; }
    int startTable() const { return startTable_; }

  private:
    int size_ = 0;
    int table_ = -1, seat_ = -1;
    int startTable_ = 0;
};

}  // namespace hall::room
