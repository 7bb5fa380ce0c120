// The paged online-count list.
#include "centre/login/online_counts.h"

#include <gtest/gtest.h>

#include "centre/core/frame_codec.h"

namespace centre {
namespace {

// Builds n room entries whose fourth value runs 1..n and fifth value 10..n+9, so the checks below
// can tell each room's place and count from its position alone.
std::vector<RoomCount> Rooms(int n) {
    std::vector<RoomCount> rooms;
    for (int i = 0; i < n; ++i)
        rooms.push_back({1, 2, 3, static_cast<int16_t>(i + 1), static_cast<int16_t>(i + 10)});
    return rooms;
}

TEST(CountPages, PagesHoldEveryEntryOnceWithNumberedHeaders) {
    struct Case {
        int rooms, perPage, pages;
    };
    // A page's first entry is its header, so a page of perPage entries holds perPage - 1 rooms,
    // with perPage capped at 98: 97 rooms fit one page, 98 need two, 200 split 97 + 97 + 6, 7 at
    // four a page split 3 + 3 + 1, and no rooms still give one header-only page.
    for (Case c : {Case{0, 98, 1}, Case{97, 98, 1}, Case{98, 98, 2}, Case{200, 98, 3},
                   Case{7, 4, 3}, Case{5, 2, 5}, Case{3, 500, 1}}) {
        auto pages = BuildCountPages(Rooms(c.rooms), c.perPage);
        ASSERT_EQ(static_cast<int>(pages.size()), c.pages) << c.rooms << "/" << c.perPage;
        int seen = 0;
        for (size_t p = 0; p < pages.size(); ++p) {
            const auto& entries = pages[p].entries;
            ASSERT_FALSE(entries.empty());
            EXPECT_EQ(entries[0][1], c.pages);                  // page count
            EXPECT_EQ(entries[0][2], static_cast<int>(p + 1));  // this page, from 1
            EXPECT_LE(static_cast<int>(entries.size()), std::min(c.perPage, 98));
            for (size_t i = 1; i < entries.size(); ++i) {
                ++seen;
                EXPECT_EQ(entries[i][3], seen);      // room ids come in order
                EXPECT_EQ(entries[i][4], seen + 9);  // with their counts
                EXPECT_EQ(entries[i][1], 2);         // and the game's category
            }
        }
        EXPECT_EQ(seen, c.rooms);
    }
}

TEST(CountPages, FullestPageFitsTheWireBuffer) {
    // 97 rooms plus the header make 98 entries, the most a page holds, so this is the largest
    // frame the list can produce.
    auto pages = BuildCountPages(Rooms(97), 98);
    ASSERT_EQ(pages.size(), 1u);
    std::vector<uint8_t> frame = EncodeFrame(pages[0]);
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(frame.size(), 4u + 1000u);  // 13 + 2 + 98 * 10 = 995, padded to 1000
}

}  // namespace
}  // namespace centre
