/*
 * Converts the lobby's room-count pages and system notices to and from their layouts. A count page
 * is a list of five-value records whose first record is a header with the page count, page number
 * and total, followed by one record per room count.
 */
#include "net/messages/lobby.h"

namespace net::lobby {

CountPage ToLayout(const CountPageValues& page) {
    CountPage layout;
    layout.entries.reserve(page.counts.size() + 1);
    // Header slots: [1] page count, [2] page number, [4] total; slots 0 and 3 are zero. The
    // reserve counts this header.
    layout.entries.push_back({0, page.pageCount, page.pageNumber, 0, page.total});
    for (const RoomCount& c : page.counts)
        layout.entries.push_back({c.game, c.category, c.server, c.room, c.count});
    return layout;
}

CountPageValues FromLayout(const ShortRecordListBody& layout) {
    CountPageValues page;
    // An empty list gives a default page instead of reading a header that is not there.
    if (layout.entries.empty()) return page;
    const auto& header = layout.entries.front();
    page.pageCount = header[1];
    page.pageNumber = header[2];
    page.total = header[4];
    // Starts at 1 to skip the header, so a list holding only the header gives no counts.
    for (size_t i = 1; i < layout.entries.size(); ++i) {
        const auto& e = layout.entries[i];
        page.counts.push_back({e[0], e[1], e[2], e[3], e[4]});
    }
    return page;
}

SystemNotice ToLayout(const Notice& notice) {
    SystemNotice layout;
    layout.first = notice.link;
    layout.second = notice.text;
    return layout;
}

Notice FromLayout(const TwoTextBody& layout) { return {layout.first, layout.second}; }

}  // namespace net::lobby
