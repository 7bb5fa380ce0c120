// CheckGameList: the rules a game list must follow for the lobby tree and the game start.
#include <cstdio>
#include <set>
#include <utility>

#include "data/gamelist/gamelist_source.h"
#include "net/gbk.h"

namespace gamelist {
namespace {

// A text must survive the trip to GBK unchanged and leave room for its NUL.
std::string CheckText(const std::string& where, const char* field, const std::string& utf8,
                      std::size_t width) {
    // Characters outside GBK do not come back equal after the round trip, so the comparison
    // catches them.
    std::string gbk = net::Utf8ToGbk(utf8);
    if (net::GbkToUtf8(gbk) != utf8) {
        return where + ": " + field + " '" + utf8 + "' has characters GBK cannot hold";
    }
    // The width includes the NUL: a width of 30 allows 29 GBK bytes, and a Chinese character takes
    // two of them.
    if (gbk.size() > width - 1) {
        return where + ": " + field + " '" + utf8 + "' takes " + std::to_string(gbk.size()) +
               " GBK bytes, the field holds " + std::to_string(width - 1);
    }
    return {};
}

bool IsVersionText(const std::string& v) {
    int a, b, c, d;
    char tail;
    // sscanf returns 5 when anything follows the fourth number, so exactly 4 means four
    // comma-separated integers and nothing after.
    return std::sscanf(v.c_str(), "%d,%d,%d,%d%c", &a, &b, &c, &d, &tail) == 4;
}

bool IsDottedIpv4(const std::string& ip) {
    unsigned a, b, c, d;
    char tail;
    // %3u takes at most three digits per part, and each part is then limited to 0 to 255.
    return std::sscanf(ip.c_str(), "%3u.%3u.%3u.%3u%c", &a, &b, &c, &d, &tail) == 4 && a < 256 &&
           b < 256 && c < 256 && d < 256;
}

// Returns from the calling function with the first text fault; #field puts the member's name into
// the message.
#define CHECK_TEXT(where, rec, field, width)                               \
    do {                                                                   \
        std::string fault_ = CheckText(where, #field, (rec).field, width); \
        if (!fault_.empty()) return fault_;                                \
    } while (0)

}  // namespace

// Returns the first fault as text, or an empty string when the list passes. Sections are checked
// in order, so each reference is looked up among records already accepted: programs and games
// against categories, servers against games, rooms against servers.
std::string CheckGameList(const GameList& list) {
    if (list.categories.size() > kMaxCategories) return "more than 100 categories";
    if (list.programs.size() > kMaxRecords || list.games.size() > kMaxRecords ||
        list.servers.size() > kMaxRecords || list.rooms.size() > kMaxRecords) {
        return "a section holds more than 255 records";
    }
    if (list.categories.empty()) return "no categories: entry 0 holds the root's label";

    // Collects the category ids for the lookups from programs and games below.
    std::set<int> categories;
    for (const auto& c : list.categories) {
        std::string where = "category " + std::to_string(c.id);
        CHECK_TEXT(where, c, name, kCategoryNameWidth);
        if (c.id > 99) return where + ": category ids run from 0 (the root) to 99";
        categories.insert(c.id);
    }

    std::set<int> programs;
    for (const auto& p : list.programs) {
        std::string where = "program " + std::to_string(p.id);
        CHECK_TEXT(where, p, name, kNameWidth);
        CHECK_TEXT(where, p, version, kVersionWidth);
        CHECK_TEXT(where, p, target, kTargetWidth);
        if (!programs.insert(p.id).second) return where + ": id used twice";
        if (!categories.count(p.categoryId)) return where + ": unknown category";
        // The kind constants serve as the bounds, so the accepted range follows them.
        if (p.kind < kProgramWebWithCredentials || p.kind > kProgramServiceCentre) {
            return where + ": kind must be 1 to 5";
        }
        if (!IsVersionText(p.version)) return where + ": version is not a,b,c,d";
    }

    std::set<int> games;
    for (const auto& g : list.games) {
        std::string where = "game " + std::to_string(g.id);
        CHECK_TEXT(where, g, name, kNameWidth);
        CHECK_TEXT(where, g, textA, kGameTextWidth);
        CHECK_TEXT(where, g, textB, kGameTextWidth);
        CHECK_TEXT(where, g, textC, kGameTextWidth);
        CHECK_TEXT(where, g, textD, kGameTextWidth);
        CHECK_TEXT(where, g, installer, kInstallerWidth);
        CHECK_TEXT(where, g, programPath, kProgramPathWidth);
        CHECK_TEXT(where, g, windowTitle, kTitleWidth);
        if (!games.insert(g.id).second) return where + ": id used twice";
        if (!categories.count(g.categoryId)) return where + ": unknown category";
        // The empty check comes first so that index 0 exists.
        if (g.programPath.empty() || g.programPath[0] != '\\') {
            return where + ": program path must start with a backslash";
        }
        if (g.seatsPerTable < 1 || g.seatsPerTable > 6) return where + ": seats must be 1 to 6";
        // With 4 seats, min_players may be 1 to 4.
        if (g.minPlayers < 1 || g.minPlayers > g.seatsPerTable) {
            return where + ": min_players must be 1 to the seat count";
        }
    }

    // Servers are found by (game, server) and rooms by (server, room) alone, so server ids
    // are kept unique across games; otherwise two games' rooms could answer for each other.
    std::set<int> servers;
    for (const auto& s : list.servers) {
        std::string where = "server " + std::to_string(s.gameId) + "." + std::to_string(s.serverId);
        CHECK_TEXT(where, s, name, kNameWidth);
        CHECK_TEXT(where, s, ip, kIpWidth);
        CHECK_TEXT(where, s, version, kVersionWidth);
        if (!games.count(s.gameId)) return where + ": unknown game";
        // Keyed by server id alone, not by game, which keeps server ids unique across the whole
        // list.
        if (!servers.insert(s.serverId).second) return where + ": server id used twice";
        if (!IsDottedIpv4(s.ip)) return where + ": ip is not a dotted IPv4 address";
        if (s.port == 0) return where + ": port 0";
        if (!IsVersionText(s.version)) return where + ": version is not a,b,c,d";
    }

    std::set<std::pair<int, int>> rooms;
    for (const auto& r : list.rooms) {
        std::string where = "room " + std::to_string(r.gameId) + "." + std::to_string(r.serverId) +
                            "." + std::to_string(r.roomId);
        CHECK_TEXT(where, r, name, kNameWidth);
        bool serverOfGame = false;
        for (const auto& s : list.servers) {
            // A linear scan for a server with both this game and this server id.
            serverOfGame |= s.gameId == r.gameId && s.serverId == r.serverId;
        }
        if (!serverOfGame) return where + ": no such server for this game";
        // The tree key (game x 1000000 + server x 100 + room) holds room ids below 100.
        if (r.roomId < 1 || r.roomId > 99) return where + ": room ids run from 1 to 99";
        // Keyed by (server, room) without the game; unique server ids make that pair unique within
        // a game too.
        if (!rooms.insert({r.serverId, r.roomId}).second) return where + ": room id used twice";
        // Only the upper bound is checked here.
        if (r.roomKind > kMaxRoomKind) return where + ": kind must be 0 to 5";
        if (r.tableCount < 1) return where + ": a room needs tables";
    }
    return {};
}

}  // namespace gamelist
