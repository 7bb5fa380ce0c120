/*
 * Finds which table a user sits at, by user number or by nickname, and turns the result into
 * display text. It also checks whether typed text may be used as a user number.
 */
#include "hall/room/logic/find_user.h"

#include "hall/room/logic/room_texts.h"

namespace hall::room {

std::optional<int> FindUserTable(const std::vector<TableRecord>& tables, const QString& text,
                                 bool byNumber) {
    // Empty text matches nothing, which also keeps it from matching an empty nickname.
    if (text.isEmpty()) return std::nullopt;
    for (const TableRecord& table : tables) {
        for (const SeatRecord& seat : table.seats) {
            if (!seat.occupied()) continue;
            // The first match in table order wins, and the table's own number is returned, not its
            // position in the list.
            if ((byNumber ? seat.occupant : seat.nickname) == text) return table.number;
        }
    }
    return std::nullopt;
}

QString FindUserResultText(std::optional<int> table) {
    return table ? texts::UserPlaysAt(*table) : texts::kUserNotPlaying;
}

bool FindNumberTextAccepted(const QString& text) {
    // Empty text passes, because the loop then finds no character to reject.
    if (text.size() > kFindNumberMaxLength) return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9') return false;
    return true;
}

}  // namespace hall::room
