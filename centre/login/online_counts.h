#pragma once
// Online counts for the lobby tree: the paged count list (message 102) that carries one entry
// per room (the game servers keep the counts).
#include <cstdint>
#include <vector>

#include "net/messages.h"
#include "net/messages/lobby.h"

namespace centre {

using RoomCount = net::lobby::RoomCount;

// The largest page: header + body within the wire buffer after padding to 8 bytes
// (13 + 2 + 98 * 10 = 995, padded to 1000).
inline constexpr int kMaxCountPageEntries = 98;

// Splits the entries into pages of entriesPerPage entries (header included, clamped to
// 2..kMaxCountPageEntries). Entry 0 of each page is the header {0, page count, page number
// from 1, 0, total count}; no entries still give one page holding only the header.
std::vector<net::CountPage> BuildCountPages(const std::vector<RoomCount>& counts,
                                            int entriesPerPage);

}  // namespace centre
