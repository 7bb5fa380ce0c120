/*
 * Gathers online-count entries over a sequence of pages and reports when the final page has
 * arrived.
 */
#include "hall/lobby/logic/count_pages.h"

namespace hall::lobby {

// With a page count of 3, pages 1 and 2 return false and page 3 returns true; a page 1 arriving
// mid-sequence throws away what was gathered.
bool CountPages::add(const net::lobby::CountPageValues& page) {
    if (page.pageNumber == 1) entries_.clear();
    for (const auto& c : page.counts) entries_.push_back({c.game, c.server, c.room, c.count});
    return page.pageNumber == page.pageCount;
}

}  // namespace hall::lobby
