#pragma once
// The record of one finished dice game: who sat where, every roll in order and the result.
// The centre writes one file per game and player; the replay player reads them back.
//
// File layout, little-endian:
//   "TDRC"                magic, 4 bytes
//   u16 version           1
//   u64 game id           unique per centre
//   i32 game number, i32 server, i32 room, i32 table
//   i64 started           seconds since 1970-01-01 UTC
//   i64 stake
//   u8  player count      2..6, then per player:
//       u8 seat (0..5, distinct), i32 user number, u8 byte count + name (GBK)
//   u16 roll count        at most kMaxRolls, then per roll:
//       u8 seat (a player's), u8 round (from 1), u8 die, u8 die (1..6 each), u8 by server (0/1)
//   per player, in the player order above:
//       i64 silver change, u8 won (0/1), u8 left the table (0/1)
// Nothing may follow. In memory, names are UTF-8.
//
// Stored files: <record folder>/<user number>/<game number>/<game id>.dice, one copy for
// each player of the game, so a user's games of one game are one folder listing, and serving
// a folder only to its own user serves records only to their own players.
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dice_record {

inline constexpr std::string_view kMagic = "TDRC";
inline constexpr uint16_t kVersion = 1;
inline constexpr int kMinPlayers = 2;
inline constexpr int kMaxPlayers = 6;
inline constexpr int kSeats = 6;
inline constexpr size_t kMaxNameBytes = 64;  // GBK bytes of a name; longer names are cut
inline constexpr size_t kMaxRolls = 1000;
// Enough for the largest file the layout allows.
inline constexpr size_t kMaxFileSize = 4 + 2 + 8 + 16 + 16 + 1 + kMaxPlayers * (6 + kMaxNameBytes) +
                                       2 + kMaxRolls * 5 + kMaxPlayers * 10;
inline constexpr std::string_view kFileSuffix = ".dice";

struct Player {
    int32_t seat = 0;
    int32_t user = 0;
    std::string name;  // UTF-8
    bool operator==(const Player&) const = default;
};

struct Roll {
    int32_t seat = 0;
    int32_t round = 1;  // 1 = everyone's first roll; 2.. = roll-offs of tied players
    std::array<int32_t, 2> dice{1, 1};
    bool byServer = false;  // the player did not roll in time (or had not joined)
    int32_t total() const { return dice[0] + dice[1]; }
    bool operator==(const Roll&) const = default;
};

struct Result {
    int64_t silverDelta = 0;
    bool won = false;
    bool left = false;  // left the table during the game
    bool operator==(const Result&) const = default;
};

struct Record {
    uint64_t gameId = 0;
    int32_t gameNumber = 0;
    int32_t server = 0;
    int32_t room = 0;
    int32_t table = 0;
    int64_t started = 0;  // seconds since 1970-01-01 UTC
    int64_t stake = 0;
    std::vector<Player> players;  // in seat order
    std::vector<Roll> rolls;      // in the order they were made
    std::vector<Result> results;  // one per player, same order
    bool operator==(const Record&) const = default;
};

enum class ReadError {
    kNone,
    kTruncated,   // the bytes end inside the layout
    kBadMagic,    // not a record, or another version
    kMalformed,   // a value out of range (seats, dice, counts, flags) or bytes after the end
    kOversized,   // longer than kMaxFileSize
    kUnreadable,  // the file could not be opened or read
};

struct ReadResult {
    std::optional<Record> record;  // set exactly when error is kNone
    ReadError error = ReadError::kNone;
};

// Encodes a record. Throws std::invalid_argument for a record the reader would refuse
// (player count, seats, dice, roll count, one result per player); names longer than
// kMaxNameBytes in GBK are cut at a character boundary.
std::string Write(const Record& record);
// Decodes a record; never looks past the given bytes.
ReadResult Read(std::string_view bytes);
// Reads the file at path, at most kMaxFileSize + 1 bytes of it.
ReadResult ReadFile(const std::filesystem::path& path);

// <folder>/<user>/<game number>/<game id>.dice
std::filesystem::path PathFor(const std::filesystem::path& folder, int32_t user, int32_t gameNumber,
                              uint64_t gameId);
// Writes one copy for each player under `folder`, each through a temporary file renamed into
// place, so a reader never sees half a record. False when a copy could not be written.
bool Store(const std::filesystem::path& folder, const Record& record);

}  // namespace dice_record
