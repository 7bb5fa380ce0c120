/*
 * Checks that ParseGameCommandLine reads the eleven-field and twelve-field comma lists into named
 * fields and refuses malformed ones, and that WindowTitle builds the window title.
 */
#include "games/demo/game_command_line.h"

#include <gtest/gtest.h>

#include "games/demo/game_title.h"

using namespace demo_game;

TEST(GameCommandLine, BothFormsAndRefusals) {
    const auto eleven =
        ParseGameCommandLine({QStringLiteral("127.0.0.1,5004,123456,棋手,7,2,11,1,30,1,5100")});
    ASSERT_TRUE(eleven);
    EXPECT_EQ(eleven->address, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(eleven->port, 5004);
    EXPECT_EQ(eleven->userNumber, 123456);
    EXPECT_EQ(eleven->name, QStringLiteral("棋手"));
    EXPECT_EQ(eleven->face, 7);
    EXPECT_EQ(eleven->room, 2);
    EXPECT_EQ(eleven->table, 11);
    EXPECT_EQ(eleven->seat, 1);
    EXPECT_EQ(eleven->roomParameter, 30);
    EXPECT_EQ(eleven->value10, 1);
    EXPECT_EQ(eleven->chatPort, 5100);
    // Only the twelve-field form carries a room kind.
    EXPECT_FALSE(eleven->roomKind);

    // The twelve-field form, handed over as separate arguments.
    const auto twelve = ParseGameCommandLine(
        {QStringLiteral("10.0.0.1,6000,1,名字,1,0,0"), QStringLiteral("5,10,-3,7000,5")});
    // The two arguments are read as one comma list, and value10 may be negative.
    ASSERT_TRUE(twelve);
    EXPECT_EQ(twelve->seat, 5);
    EXPECT_EQ(twelve->value10, -3);
    EXPECT_EQ(twelve->roomKind, 5);

    // Refused: an empty line, ten or thirteen fields, a port outside 1 to 65535, a non-numeric
    // user number and an empty address.
    for (const char* bad :
         {"", "127.0.0.1,5004,1,n,7,2,11,1,30,1",  // ten fields
          "127.0.0.1,5004,1,n,7,2,11,1,30,1,5100,1,9",
          "127.0.0.1,0,1,n,7,2,11,1,30,1,5100",      // port 0
          "127.0.0.1,70000,1,n,7,2,11,1,30,1,5100",  // port out of range
          "127.0.0.1,5004,x,n,7,2,11,1,30,1,5100", ",5004,1,n,7,2,11,1,30,1,5100"})
        EXPECT_FALSE(ParseGameCommandLine({QString::fromUtf8(bad)})) << bad;
}

// The title is the game name, a dash, the player name, then the user number in brackets.
TEST(GameCommandLine, WindowTitle) {
    EXPECT_EQ(WindowTitle(QStringLiteral("Morvala斗地主"), QStringLiteral("玩家甲"), 100042),
              QStringLiteral("Morvala斗地主 - 玩家甲 (100042)"));
}
