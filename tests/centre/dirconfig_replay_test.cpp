// The served directory configuration lists one replay player per game, in the folder the game's
// installer fills, so the hall's installed test and start path meet what the installer wrote.
#include <gtest/gtest.h>

#include "centre/web/dirconfig.h"

namespace centre {
namespace {

TEST(DirconfigReplays, OnePlayerPerGameBesideItsProgram) {
    gamelist::GameList list;
    auto game = [&](uint8_t id, const char* name, const char* path) {
        gamelist::GameEntry g;
        g.id = id;
        g.name = name;
        g.programPath = path;
        list.games.push_back(g);
    };
    game(1, "斗地主", "\\games\\ddz\\ddz");
    game(3, "中国象棋", "\\games\\xq\\xq");
    game(5, "nofolder", "\\program");  // nowhere to put a player
    game(6, "empty", "");
    DirconfigParams params;
    params.replays = ReplayEntriesFor(list);
    const std::string text = BuildDirconfig(params);
    EXPECT_NE(
        text.find("[FuPan]\r\nGameCount=2\r\n"
                  "\r\n[FuPanGame0]\r\nname=斗地主\r\ngameDir=games\\ddz\r\ntypeid=1001\r\n"
                  "exename=dice-replay\r\nexeVersion=1\r\n"
                  "\r\n[FuPanGame1]\r\nname=中国象棋\r\ngameDir=games\\xq\r\ntypeid=1003\r\n"),
        std::string::npos)
        << text;
    EXPECT_EQ(BuildDirconfig({}).find("[FuPanGame0]"), std::string::npos);
}

}  // namespace
}  // namespace centre
