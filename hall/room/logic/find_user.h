#pragma once
// Finding a user at the tables by user number or by nickname, and the find dialog's input rule.
#include <QString>
#include <optional>
#include <vector>

#include "hall/room/logic/room_model.h"

namespace hall::room {

// The first table (in table order, seats 0 to 5) where a seat's occupant number text (byNumber)
// or nickname equals `text` exactly; nullopt when nobody matches.
std::optional<int> FindUserTable(const std::vector<TableRecord>& tables, const QString& text,
                                 bool byNumber);
// The message the search ends with.
QString FindUserResultText(std::optional<int> table);

// The user-number box holds at most this many characters, digits only.
inline constexpr int kFindNumberMaxLength = 6;
// True when `text` may stay in the user-number box; any other character clears the box.
bool FindNumberTextAccepted(const QString& text);

}  // namespace hall::room
