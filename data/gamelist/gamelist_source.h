#pragma once
// The readable source of a game list (an INI file in UTF-8, see data/gamelist.ini) and the
// checks it must pass before it becomes a binary game-list file.
#include <optional>
#include <string>
#include <string_view>

#include "formats/gamelist_format.h"

namespace gamelist {

// Parses the source text. Records keep the order of their sections in the text. On a fault
// returns nullopt and puts a one-line message naming the section and key into *error.
std::optional<GameList> ParseGameListSource(std::string_view utf8Text, std::string* error);

// Checks what the lobby relies on: texts that GBK can hold and that fit their fields,
// known kinds, version texts "a,b,c,d", dotted IPv4 addresses, ids that the tree keys can
// encode, and cross references (category of a game or program, game of a server, server of a
// room). Empty string when the list is sound, else the first fault.
std::string CheckGameList(const GameList& list);

}  // namespace gamelist
