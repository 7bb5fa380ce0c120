#pragma once
// A small game list for the lobby tests: two categories, a program, two games with servers and
// rooms, and the records that show nowhere.
#include "formats/gamelist_format.h"

namespace hall::lobby::testing {

inline gamelist::GameList SmallList() {
    gamelist::GameList list;
    list.categories = {{0, "游戏大厅"}, {1, "棋类"}, {2, "牌类"}};
    list.programs = {{9, "服务中心", 2, "1,0,0,1", 5, "\\coffrex"},
                     {3, "帮助", 1, "", 1, "http://help/x"}};
    gamelist::GameEntry checkers;
    checkers.id = 4;
    checkers.name = "跳棋";
    checkers.categoryId = 1;
    checkers.installer = "checkers.sh";
    checkers.programPath = "\\games\\checkers\\checkers.exe";
    gamelist::GameEntry cards = checkers;
    cards.id = 7;
    cards.name = "升级";
    cards.categoryId = 2;
    list.games = {checkers, cards};
    list.servers = {{4, 5, "一区", "127.0.0.1", 0, 5000, "1,70,0,1", 500},
                    {7, 1, "一区", "127.0.0.1", 0, 5001, "1,70,0,1", 0}};
    list.rooms = {{4, 5, 1, "休闲场", 20, 0, 10, 0},
                  {4, 5, 2, "高手场", 20, 0, 11, 5},
                  {4, 6, 1, "无服务器", 20, 0, 0, 0},  // server 6 has no record
                  {7, 1, 3, "新手场", 20, 0, 0, 0}};
    return list;
}

}  // namespace hall::lobby::testing
