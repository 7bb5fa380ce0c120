#pragma once
// The command line the hall starts a game with: one argument of comma-joined fields,
//   address, port, user number, own name, face, room, table, seat, room parameter,
//   value10, chat port [, room kind]
// value10 is the player's gender when the lobby starts the game and the seat's game value when
// the room does; the room kind comes only for games that ask for it.
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

namespace demo_game {

struct GameCommandLine {
    QString address;
    uint16_t port = 0;
    int32_t userNumber = 0;
    QString name;
    int32_t face = 0;
    int32_t room = 0, table = 0, seat = 0;
    int32_t roomParameter = 0;
    int32_t value10 = 0;
    uint16_t chatPort = 0;
    std::optional<int32_t> roomKind;
};

// Reads the fields from the program's arguments (without the program name): one argument
// holding them all, or the fields spread over several arguments (joined back with ",").
// nullopt unless there are 11 or 12 fields and every number is a decimal in range.
std::optional<GameCommandLine> ParseGameCommandLine(const QStringList& arguments);

}  // namespace demo_game
