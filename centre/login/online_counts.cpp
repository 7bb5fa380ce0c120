/*
 * Splits per-room online counts into pages for message 102. One slot of each page is reserved for
 * the header, so each page carries entriesPerPage - 1 rooms. For example, entriesPerPage 10 gives
 * 9 rooms a page, and 20 rooms become 3 pages of 9, 9 and 2. Every page repeats the page count and
 * the grand total.
 */
#include "centre/login/online_counts.h"

#include <algorithm>

namespace centre {

std::vector<net::CountPage> BuildCountPages(const std::vector<RoomCount>& counts,
                                            int entriesPerPage) {
    // A value of 1 or less is clamped to 2, leaving one room per page.
    const size_t perPage =
        static_cast<size_t>(std::clamp(entriesPerPage, 2, kMaxCountPageEntries)) - 1;
    // The max with 1 keeps one page even when there are no rooms.
    const size_t pageCount = std::max<size_t>(1, (counts.size() + perPage - 1) / perPage);
    int total = 0;
    for (const auto& c : counts) total += c.count;
    // The total is capped to fit the 16-bit field: a sum of 40000 is sent as 32767.
    const auto totalWord = static_cast<int16_t>(std::min(total, 32767));

    std::vector<net::CountPage> pages;
    for (size_t p = 0; p < pageCount; ++p) {
        net::lobby::CountPageValues page;
        page.pageCount = static_cast<int16_t>(pageCount);
        page.pageNumber = static_cast<int16_t>(p + 1);
        page.total = totalWord;
        const size_t first = p * perPage;
        const size_t last = std::min(counts.size(), first + perPage);
        page.counts.assign(counts.begin() + first, counts.begin() + last);
        pages.push_back(net::lobby::ToLayout(page));
    }
    return pages;
}

}  // namespace centre
