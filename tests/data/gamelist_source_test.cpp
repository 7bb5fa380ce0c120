// The readable game-list source: parsing, server defaults and the checks that stop a bad list
// before it reaches the lobby.
#include "data/gamelist/gamelist_source.h"

#include <gtest/gtest.h>

#include <string>

namespace gamelist {
namespace {

// A small valid list that every refusal case edits in one place. Server a has no ip, port or
// version, so it takes the ip and port from [servers]; server b sets its own. Room r2 gives no
// parameter.
const std::string kSource = R"(; comment
[servers]
ip = 10.1.2.3
port = 6000

[category root]
id = 0
name = 根

[category cards]
id = 1
name = 牌类

[program centre]
id = 9
name = 服务中心
category = 1
version = 1,70,0,1
kind = 5
target = \.\coffrex

[game ddz]
id = 1
name = 斗地主
category = 1
installer = ddz_setup.run
program = \games\ddz\ddz
seats = 3
game_kind = 1
window_title = 斗地主

[server a]
game = 1
id = 1
name = 一区
room_base = 100

[server b]
game = 1
id = 2
name = 二区
ip = 127.0.0.1
port = 5001
version = 1,0,0,1

[room r1]
game = 1
server = 1
id = 1
name = 新手场
tables = 40
parameter = 10
kind = 2

[room r2]
game = 1
server = 2
id = 1
name = 快速场
tables = 20
kind = 5
)";

// Records keep their source order, and unset fields take defaults: minPlayers comes from seats,
// textA is empty, version is 0,0,0,0, and room_base and parameter are 0.
TEST(GameListSource, ParsesRecordsInOrderWithDefaults) {
    std::string error;
    auto list = ParseGameListSource(kSource, &error);
    ASSERT_TRUE(list) << error;

    ASSERT_EQ(list->categories.size(), 2u);
    EXPECT_EQ(list->categories[0], (GameCategory{0, "根"}));
    EXPECT_EQ(list->programs.at(0),
              (ProgramEntry{9, "服务中心", 1, "1,70,0,1", 5, "\\.\\coffrex"}));

    const GameEntry& g = list->games.at(0);
    EXPECT_EQ(g.programPath, "\\games\\ddz\\ddz");
    EXPECT_EQ(g.seatsPerTable, 3);
    EXPECT_EQ(g.minPlayers, 3) << "defaults to the seat count";
    EXPECT_EQ(g.gameKind, 1);
    EXPECT_EQ(g.textA, "");

    ASSERT_EQ(list->servers.size(), 2u);
    EXPECT_EQ(list->servers[0], (ServerEntry{1, 1, "一区", "10.1.2.3", 0, 6000, "0,0,0,0", 100}))
        << "ip and port from [servers]";
    EXPECT_EQ(list->servers[1], (ServerEntry{1, 2, "二区", "127.0.0.1", 0, 5001, "1,0,0,1", 0}));

    ASSERT_EQ(list->rooms.size(), 2u);
    EXPECT_EQ(list->rooms[0], (RoomEntry{1, 1, 1, "新手场", 40, 0, 10, 2}));
    EXPECT_EQ(list->rooms[1], (RoomEntry{1, 2, 1, "快速场", 20, 0, 0, 5}));
}

// Replaces the first occurrence only. A missing pattern fails the test and returns the text
// unchanged, so that case then fails again when the list is accepted.
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// Each pattern is chosen to hit one record. "kind = 5\ntarget" is the program, and "server = 2\nid
// = 1" is room r2, so pointing r2 at server 1 repeats r1's room id. Five 斗地主 make 15 characters,
// 30 GBK bytes, past the 29 the message names.
TEST(GameListSource, RefusesFaultsWithAMessageNamingThem) {
    struct Case {
        std::string from, to, expect;
    } cases[] = {
        {"seats = 3", "seats = 3\nseat = 2", "unknown key seat"},
        {"tables = 40\n", "", "missing key tables"},
        {"name = 斗地主", "name = 斗地主斗地主斗地主斗地主斗地主", "the field holds 29"},
        {"name = 一区", "name = 一区😀", "GBK cannot hold"},
        {"kind = 5\ntarget", "kind = 6\ntarget", "kind must be 1 to 5"},
        {"tables = 20\nkind = 5", "tables = 20\nkind = 6", "kind must be 0 to 5"},
        {"seats = 3", "seats = 300", "not a number from 0 to 255"},
        {"seats = 3", "seats = 7", "seats must be 1 to 6"},
        {"server = 2", "server = 3", "no such server"},
        {"id = 2\nname = 二区", "id = 1\nname = 二区", "server id used twice"},
        {"server = 2\nid = 1", "server = 1\nid = 1", "room id used twice"},
        {"server = 2\nid = 1", "server = 2\nid = 100", "room ids run from 1 to 99"},
        {"version = 1,0,0,1", "version = 1.0.0.1", "version is not a,b,c,d"},
        {"program = \\games", "program = games", "must start with a backslash"},
        {"ip = 127.0.0.1", "ip = 127.0.0.256", "not a dotted IPv4"},
        {"category = 1\ninstaller", "category = 4\ninstaller", "unknown category"},
        {"[room r2]", "[chamber r2]", "unknown section"},
    };
    // The error must contain the fragment rather than equal it, so messages may add context around
    // it.
    for (const auto& c : cases) {
        std::string error;
        auto list = ParseGameListSource(Replace(kSource, c.from, c.to), &error);
        EXPECT_FALSE(list) << c.expect;
        EXPECT_NE(error.find(c.expect), std::string::npos) << "got: " << error;
    }
}

}  // namespace
}  // namespace gamelist
