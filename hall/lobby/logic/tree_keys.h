#pragma once
// The tree's item keys, from which every action is dispatched:
//   root 0; category = its id (1..99); game = 1000 + id; program = 2000 + id;
//   room = game x 1000000 + server x 100 + room (room ids below 100, server ids below 10000).
#include <cstdint>

namespace hall::lobby {

enum class NodeKind { Root, Category, Game, Program, Room };

inline constexpr int kGameKeyBase = 1000;
inline constexpr int kProgramKeyBase = 2000;
inline constexpr int kRoomKeyGame = 1000000;
inline constexpr int kRoomKeyServer = 100;

constexpr int GameKey(int game) { return kGameKeyBase + game; }
constexpr int ProgramKey(int program) { return kProgramKeyBase + program; }
constexpr int RoomKey(int game, int server, int room) {
    return game * kRoomKeyGame + server * kRoomKeyServer + room;
}

struct RoomAddress {
    int game = 0, server = 0, room = 0;
    bool operator==(const RoomAddress&) const = default;
};
constexpr RoomAddress DecodeRoomKey(int key) {
    return {key / kRoomKeyGame, (key % kRoomKeyGame) / kRoomKeyServer, key % kRoomKeyServer};
}

// What a key names. Game ids are one byte, so 1000..1255 and 2000..2255 cannot be rooms
// (a room key is at least 1000000 for game 1).
constexpr NodeKind KindOfKey(int key) {
    if (key == 0) return NodeKind::Root;
    if (key < kGameKeyBase) return NodeKind::Category;
    if (key < kProgramKeyBase) return NodeKind::Game;
    if (key < kRoomKeyGame) return NodeKind::Program;
    return NodeKind::Room;
}

}  // namespace hall::lobby
