#pragma once
// The binary game-list file (XMLINIT.CFG and the other XML*.cfg files) that the lobby tree is
// built from and that the stand-in centre serves.
//
// Layout: little-endian, five sections one after another (categories, programs, games,
// servers, rooms). Each section is a one-byte record count followed by that many fixed-size
// records. Texts are NUL-terminated GBK padded with zero bytes to their field width; in memory
// they are UTF-8. Plain C++: no Qt, so the centre and the hall can both use it.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gamelist {

// Record sizes and text widths on disk (a text holds at most width - 1 bytes plus its NUL).
inline constexpr std::size_t kCategoryRecordSize = 21;
inline constexpr std::size_t kProgramRecordSize = 153;
inline constexpr std::size_t kGameRecordSize = 308;
inline constexpr std::size_t kServerRecordSize = 78;
inline constexpr std::size_t kRoomRecordSize = 42;
// The category table has 100 slots: slot 0 is the root's label, 1 to 99 are categories.
inline constexpr std::size_t kMaxCategories = 100;
// Every other section is limited by its one-byte count.
inline constexpr std::size_t kMaxRecords = 255;

// Text field widths in bytes, NUL included.
inline constexpr std::size_t kCategoryNameWidth = 20;
inline constexpr std::size_t kNameWidth = 30;  // program, game, server and room names
inline constexpr std::size_t kVersionWidth = 20;
inline constexpr std::size_t kTargetWidth = 100;
inline constexpr std::size_t kGameTextWidth = 20;
inline constexpr std::size_t kInstallerWidth = 50;
inline constexpr std::size_t kProgramPathWidth = 102;
inline constexpr std::size_t kTitleWidth = 33;
inline constexpr std::size_t kIpWidth = 20;

// Program entry kinds: what a double-click on the entry does.
enum ProgramKind : std::uint8_t {
    kProgramWebWithCredentials = 1,  // target is a URL; account and password are appended
    kProgramWebPage = 2,             // target is a URL shown as it is
    kProgramWithCredentials = 3,     // target is a program started with "account,password"
    kProgramOpen = 4,                // target is opened by the desktop (URL or program)
    kProgramServiceCentre = 5,       // target is the service centre's path (see ProgramEntry)
};

// Seating of a room; 0, 1, 4 free, 2, 3 match rooms, 5 automatic seating.
inline constexpr std::uint8_t kMaxRoomKind = 5;

struct GameCategory {
    std::uint8_t id = 0;  // 0: name is the root's label
    std::string name;     // char[20]
    bool operator==(const GameCategory&) const = default;
};

struct ProgramEntry {
    std::uint8_t id = 0;
    std::string name;  // char[30]
    std::uint8_t categoryId = 0;
    std::string version;    // char[20], "a,b,c,d"
    std::uint8_t kind = 0;  // ProgramKind
    // char[100]. URL (kinds 1, 2, 4) or program path. For the service centre (kind 5) the
    // hall drops the first two characters and appends the rest to its program folder, and
    // appends the whole text to its current folder for the version check.
    std::string target;
    bool operator==(const ProgramEntry&) const = default;
};

struct GameEntry {
    std::uint8_t id = 0;
    std::string name;  // char[30]
    std::uint8_t categoryId = 0;
    std::string textA;               // char[20], carried along unread
    std::string textB;               // char[20], carried along unread
    std::string textC;               // char[20], carried along unread
    std::string textD;               // char[20], carried along unread
    std::string installer;           // char[50], file name under /downexe/
    std::string programPath;         // char[102], relative to the hall folder, starts with '\'
    std::int32_t valueE = 0;         // carried along unread
    std::int32_t valueF = 0;         // carried along unread
    std::uint8_t seatsPerTable = 0;  // offset 272
    std::uint8_t minPlayers = 0;     // offset 273
    std::uint8_t gameKind = 0;       // 1 and 12 add the room kind to the game command line
    std::string windowTitle;         // char[33], first part of the game window's title
    bool operator==(const GameEntry&) const = default;
};

struct ServerEntry {
    std::uint8_t gameId = 0;
    std::uint8_t serverId = 0;
    std::string name;          // char[30]
    std::string ip;            // char[20], dotted IPv4
    std::uint16_t valueJ = 0;  // carried along unread
    std::uint16_t port = 0;
    std::string version;         // char[20], "a,b,c,d" of the game program this server wants
    std::uint16_t roomBase = 0;  // subtracted from the server's room number at game start
    bool operator==(const ServerEntry&) const = default;
};

struct RoomEntry {
    std::uint8_t gameId = 0;
    std::uint8_t serverId = 0;
    std::uint16_t roomId = 0;
    std::string name;                 // char[30]
    std::uint16_t tableCount = 0;     // offset 34
    std::uint8_t valueL = 0;          // carried along unread
    std::uint16_t roomParameter = 0;  // offset 38, passed to the game program
    std::uint8_t roomKind = 0;        // 0 to 5
    bool operator==(const RoomEntry&) const = default;
};

struct GameList {
    std::vector<GameCategory> categories;
    std::vector<ProgramEntry> programs;
    std::vector<GameEntry> games;
    std::vector<ServerEntry> servers;
    std::vector<RoomEntry> rooms;
    bool operator==(const GameList&) const = default;
};

// Encodes the list. Texts are converted to GBK and cut, at a character boundary, to fit their
// field with its NUL. Throws std::length_error when a section holds more records than its
// count can say (more than 100 categories or 255 of anything else): silently dropping
// records would hand out a different list than the one asked for.
std::string WriteGameList(const GameList& list);

// The largest file the format can describe: five counts, 100 categories and 255 records of
// each other kind. Anything longer is not a game list, and is refused before it is read in.
inline constexpr std::size_t kMaxFileSize =
    5 + kMaxCategories * kCategoryRecordSize +
    kMaxRecords * (kProgramRecordSize + kGameRecordSize + kServerRecordSize + kRoomRecordSize);

// Why a file was refused. The section is the one whose count or records were at fault.
enum class ReadError {
    kNone,
    kTruncated,          // the bytes end before the last record the counts announce
    kTooManyCategories,  // more than 100 categories announced
    kOversized,          // longer than kMaxFileSize
    kUnreadable,         // the file could not be opened or read
};
struct ReadResult {
    std::optional<GameList> list;  // set exactly when error is kNone
    ReadError error = ReadError::kNone;
    const char* section = "";  // "categories", "programs", "games", "servers", "rooms" or ""
};

// Decodes a game-list file. Refused (nullopt) when the bytes end before the last record that
// the counts announce, when more than 100 categories are announced, or when there are more
// than kMaxFileSize bytes; nothing past the given bytes is ever looked at. Bytes after the
// rooms are otherwise ignored.
std::optional<GameList> ReadGameList(std::string_view bytes);
// As ReadGameList, saying why a file was refused (a file longer than kMaxFileSize included).
ReadResult ReadGameListDetailed(std::string_view bytes);
// Reads the file at `path`, at most one byte more than kMaxFileSize, so that a huge or endless
// file is refused without being loaded.
ReadResult ReadGameListFile(const std::string& path);

}  // namespace gamelist
