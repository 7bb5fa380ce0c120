#pragma once
// Messages of the lobby's first minutes: the online counts (AskCountsFirst 138 / AskCounts 135
// -> CountPage 102, paged) and the SystemNotice (139), with named fields.
#include <cstdint>
#include <string>
#include <vector>

#include "net/message_catalogue.h"

namespace net::lobby {

// One room's online count.
struct RoomCount {
    int16_t game = 0;
    int16_t category = 0;
    int16_t server = 0;
    int16_t room = 0;
    int16_t count = 0;
    bool operator==(const RoomCount&) const = default;
};

// One page of counts. On the wire entry 0 is a header {0, page count, page number from 1, 0,
// total}; the room counts follow.
struct CountPageValues {
    int16_t pageCount = 1;
    int16_t pageNumber = 1;
    int16_t total = 0;
    std::vector<RoomCount> counts;
};
CountPage ToLayout(const CountPageValues& page);
// A page without its header entry is read as page 1 of 1 with no counts.
CountPageValues FromLayout(const ShortRecordListBody& layout);

// A notice with a link. In the text '#' stands for a line break.
struct Notice {
    std::string link;  // "NULL" for none
    std::string text;
};
SystemNotice ToLayout(const Notice& notice);
Notice FromLayout(const TwoTextBody& layout);

}  // namespace net::lobby
