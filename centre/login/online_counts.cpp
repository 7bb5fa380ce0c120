#include "centre/login/online_counts.h"

#include <algorithm>

namespace centre {

int16_t DemoPopulation(int game, int server, int room) {
    // A small hash keeps neighbouring rooms different while staying the same on every start.
    uint32_t h = 2166136261u;
    for (int v : {game, server, room}) {
        h ^= static_cast<uint32_t>(v);
        h *= 16777619u;
    }
    return static_cast<int16_t>(8 + h % 180);
}

std::vector<RoomCount> DemoRoomCounts(const gamelist::GameList& list) {
    std::vector<RoomCount> counts;
    for (const auto& room : list.rooms) {
        bool hasServer = std::any_of(list.servers.begin(), list.servers.end(), [&](auto& s) {
            return s.gameId == room.gameId && s.serverId == room.serverId;
        });
        if (!hasServer) continue;
        int16_t category = 0;
        for (const auto& game : list.games)
            if (game.id == room.gameId) {
                category = game.categoryId;
                break;
            }
        counts.push_back({room.gameId, category, room.serverId, static_cast<int16_t>(room.roomId),
                          DemoPopulation(room.gameId, room.serverId, room.roomId)});
    }
    return counts;
}

std::vector<net::CountPage> BuildCountPages(const std::vector<RoomCount>& counts,
                                            int entriesPerPage) {
    const size_t perPage =
        static_cast<size_t>(std::clamp(entriesPerPage, 2, kMaxCountPageEntries)) - 1;
    const size_t pageCount = std::max<size_t>(1, (counts.size() + perPage - 1) / perPage);
    int total = 0;
    for (const auto& c : counts) total += c.count;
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
