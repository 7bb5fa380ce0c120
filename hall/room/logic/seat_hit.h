#pragma once
// What a left click on a seat (or a keyboard choice of it, or the end of a seat search) asks
// for: a seat request, a stand-up from the own seat, a refusal box, the silver notice, or
// nothing. The rules read the room model; the page carries the outcome out. QtCore only.
#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>

#include "hall/room/logic/room_model.h"

namespace hall::room {

inline const QString kGameStartedText = QStringLiteral("对不起，此桌游戏已经开始,请重新找座位！");

// The notice shown instead of a seat request when the own silver is 0 or less: the centre's
// page below as link, 10 s count-down, OK and Cancel, the large layout, no icon.
inline const QString kNoSilverText =
    QStringLiteral("您的银子数无法达到此房间要求！\n\r请选择其它房间或点击 确定 获取银子。");
inline const QString kNoSilverPage = QStringLiteral("/gczedit.aspx");
inline constexpr int kNoSilverCountdownSeconds = 10;

// Two seat requests of one cell closer than this are one.
inline constexpr int64_t kSeatRequestGuardMs = 500;

enum class SeatOutcome {
    kNothing,
    kSeatClick,     // RoomActions::seatClicked(table, seat)
    kOwnSeatClick,  // RoomActions::ownSeatClicked(table, seat)
    kGameStarted,   // message box kGameStartedText
    kNoSilver,      // notice kNoSilverText
};

class SeatRules {
  public:
    using Clock = std::function<int64_t()>;  // milliseconds, never going back

    SeatRules(const RoomModel& model, Clock clock);

    // A left click (or Enter) on `seat` of `table`.
    SeatOutcome click(int table, int seat);
    // The seat search's request: as a click, except that an occupied seat of a table in a game
    // gives nothing (staff too) and a free seat checks the own silver instead of the room kind.
    // Nothing at all in rooms where the server seats the users.
    SeatOutcome sitHere(int table, int seat);

    // Forgets the remembered request times (a new room).
    void reset() { lastRequest_.clear(); }

  private:
    enum class Mode { kClick, kSitHere };
    SeatOutcome decide(int table, int seat, Mode mode);
    // True (and the time remembered) when the cell's last request is more than the guard ago.
    bool takeRequestSlot(int table);

    const RoomModel& model_;
    Clock clock_;
    QHash<int, int64_t> lastRequest_;  // table -> time of its last seat request
};

}  // namespace hall::room
