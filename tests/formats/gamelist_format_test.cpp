// The binary game-list file: byte layout of each record, text cutting, read-back and refusal of
// short files.
#include "formats/gamelist_format.h"

#include <gtest/gtest.h>

#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace gamelist {
namespace {

using Bytes = std::vector<unsigned char>;

// A zero-filled record with the given bytes placed at their offsets.
struct Patch {
    // Where the bytes start within the record.
    std::size_t offset;
    Bytes bytes;
};
// r.at checks bounds, so a patch that runs past the record size throws instead of growing the
// record.
std::string Record(std::size_t size, const std::vector<Patch>& patches) {
    std::string r(size, '\0');
    for (const auto& p : patches) {
        for (std::size_t i = 0; i < p.bytes.size(); ++i) r.at(p.offset + i) = char(p.bytes[i]);
    }
    return r;
}

// A section holding one record: a count byte of 1, then the record.
std::string Section(const std::string& record) { return std::string(1, '\x01') + record; }
// A section with a count of 0. The list is five sections in this order: categories, programs,
// games, servers and rooms.
const std::string kEmpty(1, '\0');

TEST(GameListWrite, CategoryRecord) {
    GameList list;
    list.categories.push_back({7, "棋牌"});
    // A category record is 21 bytes: the id byte, then the encoded name in a 20-byte field from
    // offset 1. The four empty sections follow.
    std::string expect = Section(Record(21, {{0, {0x07}}, {1, {0xC6, 0xE5, 0xC5, 0xC6}}})) +
                         kEmpty + kEmpty + kEmpty + kEmpty;
    EXPECT_EQ(WriteGameList(list), expect);
}

TEST(GameListWrite, ProgramRecord) {
    GameList list;
    list.programs.push_back({9, "服务中心", 3, "1,70,0,1", 5, "\\.\\coffrex"});
    // A 153-byte program record: the id at 0, a name field from 1 to 31, a one-byte value at 31, a
    // 20-byte text at 32, a byte at 52 and a path field from 53 to the end.
    std::string record = Record(153, {{0, {9}},
                                      {1, {0xB7, 0xFE, 0xCE, 0xF1, 0xD6, 0xD0, 0xD0, 0xC4}},
                                      {31, {3}},
                                      {32, {'1', ',', '7', '0', ',', '0', ',', '1'}},
                                      {52, {5}},
                                      {53, {'\\', '.', '\\', 'c', 'o', 'f', 'f', 'r', 'e', 'x'}}});
    EXPECT_EQ(WriteGameList(list), kEmpty + Section(record) + kEmpty + kEmpty + kEmpty);
}

TEST(GameListWrite, GameRecord) {
    GameEntry g;
    g.id = 1;
    g.name = "斗地主";
    g.categoryId = 2;
    g.textA = "a";
    g.textB = "b";
    g.textC = "c";
    g.textD = "d";
    g.installer = "x.run";
    g.programPath = "\\g\\x";
    g.valueE = -2;
    g.valueF = 0x01020304;
    g.seatsPerTable = 3;
    g.minPlayers = 2;
    g.gameKind = 12;
    g.windowTitle = "T";
    GameList list;
    list.games.push_back(g);
    // A 308-byte game record: texts A to D sit at 20-byte steps from 32, the installer at 112 and
    // the program path at 162. The two 32-bit values at 264 and 268 are little-endian, so -2 is
    // written FE FF FF FF. The single bytes for seats, minimum players and kind sit at 272 to 274,
    // and the window title starts at 275.
    std::string record = Record(308, {{0, {1}},
                                      {1, {0xB6, 0xB7, 0xB5, 0xD8, 0xD6, 0xF7}},
                                      {31, {2}},
                                      {32, {'a'}},
                                      {52, {'b'}},
                                      {72, {'c'}},
                                      {92, {'d'}},
                                      {112, {'x', '.', 'r', 'u', 'n'}},
                                      {162, {'\\', 'g', '\\', 'x'}},
                                      {264, {0xFE, 0xFF, 0xFF, 0xFF}},
                                      {268, {0x04, 0x03, 0x02, 0x01}},
                                      {272, {3, 2, 12}},
                                      {275, {'T'}}});
    EXPECT_EQ(WriteGameList(list), kEmpty + kEmpty + Section(record) + kEmpty + kEmpty);
}

TEST(GameListWrite, ServerRecord) {
    GameList list;
    list.servers.push_back({1, 2, "中", "127.0.0.1", 0x0102, 5000, "0,0,0,0", 300});
    // A 78-byte server record. The 16-bit values are little-endian: 0x0102 at 52 is written 02 01,
    // 5000 is written 88 13, and 300 at 76 is written 2C 01.
    std::string record = Record(78, {{0, {1, 2}},
                                     {2, {0xD6, 0xD0}},
                                     {32, {'1', '2', '7', '.', '0', '.', '0', '.', '1'}},
                                     {52, {0x02, 0x01, 0x88, 0x13}},
                                     {56, {'0', ',', '0', ',', '0', ',', '0'}},
                                     {76, {0x2C, 0x01}}});
    EXPECT_EQ(WriteGameList(list), kEmpty + kEmpty + kEmpty + Section(record) + kEmpty);
}

TEST(GameListWrite, RoomRecord) {
    GameList list;
    list.rooms.push_back({1, 2, 0x0203, "新手场", 40, 7, 0x1234, 5});
    // A 42-byte room record; 0x0203 at offset 2 and 0x1234 at offset 38 are stored low byte first.
    std::string record = Record(42, {{0, {1, 2, 0x03, 0x02}},
                                     {4, {0xD0, 0xC2, 0xCA, 0xD6, 0xB3, 0xA1}},
                                     {34, {40, 0, 7}},
                                     {38, {0x34, 0x12, 5}}});
    EXPECT_EQ(WriteGameList(list), kEmpty + kEmpty + kEmpty + kEmpty + Section(record));
}

// A text longer than its field is cut to width - 1 bytes without splitting a character, so the
// NUL always fits and the reader never sees half a character.
TEST(GameListWrite, LongTextsAreCutAtCharacterBoundaries) {
    struct Case {
        std::string name;
        std::string expectRead;
    } cases[] = {
        {"一二三四五六七八九十", "一二三四五六七八九"},    // 20 bytes -> 18
        {"a一二三四五六七八九十", "a一二三四五六七八九"},  // 21 bytes -> 19
        {"abcdefghijklmnopqrstu", "abcdefghijklmnopqrs"},  // 21 bytes -> 19
        {"abcdefghijklmnopqrs", "abcdefghijklmnopqrs"},    // exactly fits
    };
    for (const auto& c : cases) {
        GameList list;
        list.categories.push_back({1, c.name});
        std::string bytes = WriteGameList(list);
        // One byte for the category count, one 21-byte record, and four empty section counts.
        ASSERT_EQ(bytes.size(), 1 + 21 + 4u) << c.name;
        auto read = ReadGameList(bytes);
        ASSERT_TRUE(read) << c.name;
        EXPECT_EQ(read->categories.at(0).name, c.expectRead);
        // The record starts at 1 and the name at 2, so offset 21 is the twentieth and last byte of
        // the name field.
        EXPECT_EQ(bytes[1 + 20], '\0') << "last byte of the field is the NUL";
    }
}

TEST(GameListWrite, RefusesMoreRecordsThanTheCountHolds) {
    GameList categories;
    categories.categories.resize(101);
    // 101 categories throws, while 100 is still accepted.
    EXPECT_THROW(WriteGameList(categories), std::length_error);
    categories.categories.resize(100);
    EXPECT_NO_THROW(WriteGameList(categories));

    GameList rooms;
    rooms.rooms.resize(256);
    EXPECT_THROW(WriteGameList(rooms), std::length_error);
    rooms.rooms.resize(255);
    // 255 rooms fit and 256 do not. The size is five count bytes plus the room records.
    EXPECT_EQ(WriteGameList(rooms).size(), 5 + 255 * kRoomRecordSize);
}

// Two entries each for servers and rooms, with limit values such as 65535 and 255, so the reading
// side is tried on more than one record and on full-range numbers.
GameList Sample() {
    GameList list;
    list.categories = {{0, "根"}, {1, "牌类"}};
    list.programs = {{9, "服务中心", 1, "1,2,3,4", 5, "\\.\\coffrex"}};
    GameEntry g;
    g.id = 4;
    g.name = "中国跳棋";
    g.categoryId = 1;
    g.programPath = "\\games\\tq\\tq";
    g.valueE = -7;
    g.seatsPerTable = 6;
    g.minPlayers = 2;
    g.windowTitle = "跳棋";
    list.games = {g};
    list.servers = {{4, 5, "跳棋一区", "127.0.0.1", 9, 5000, "1,70,0,1", 500},
                    {4, 6, "跳棋二区", "10.0.0.2", 0, 65535, "0,0,0,0", 600}};
    list.rooms = {{4, 5, 1, "休闲场", 20, 0, 10, 0}, {4, 6, 99, "自动配桌", 16, 255, 65535, 5}};
    return list;
}

TEST(GameListRead, ReadsBackWhatWasWritten) {
    GameList list = Sample();
    auto read = ReadGameList(WriteGameList(list));
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, list);
}

// A field filled to its full width with no NUL is read up to the field's end, not beyond.
TEST(GameListRead, FieldWithoutTerminatorStopsAtItsWidth) {
    std::string bytes = WriteGameList(Sample());
    // Category 1's name field: after the count and record 0, then one id byte.
    std::size_t at = 1 + kCategoryRecordSize + 1;
    for (std::size_t i = 0; i < kCategoryNameWidth; ++i) bytes[at + i] = 'x';
    auto read = ReadGameList(bytes);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->categories[1].name, std::string(kCategoryNameWidth, 'x'));
    // The program after it still reads correctly, so the reader did not run past the 20-byte
    // field.
    EXPECT_EQ(read->programs.at(0).id, 9);
}

TEST(GameListRead, RefusesEveryTruncation) {
    const std::string bytes = WriteGameList(Sample());
    for (std::size_t n = 0; n < bytes.size(); ++n) {
        // Every shorter prefix of a valid list is refused, including the empty one.
        EXPECT_FALSE(ReadGameList(std::string_view(bytes).substr(0, n))) << "length " << n;
    }
    // Extra bytes after the rooms are not part of the list.
    auto longer = ReadGameList(bytes + "tail");
    ASSERT_TRUE(longer);
    EXPECT_EQ(*longer, Sample());
}

TEST(GameListRead, RefusesCountsBeyondTheData) {
    struct Case {
        const char* what;
        std::string bytes;
    } cases[] = {
        {"one category announced, none present", std::string("\x01", 1)},
        {"rooms announced after empty sections",
         std::string("\0\0\0\0\x02", 5) + std::string(42, 'r')},
        {"101 categories",
         std::string(1, char(101)) + std::string(101 * 21, '\0') + std::string(4, '\0')},
    };
    // The second case has four empty sections, then a room count of 2 but only 42 bytes, which is
    // one room. The third case has every category byte present, so it is refused for its count.
    for (const auto& c : cases) EXPECT_FALSE(ReadGameList(c.bytes)) << c.what;
    EXPECT_TRUE(ReadGameList(std::string(5, '\0'))) << "five empty sections are a valid list";
}

// The refusal names its reason and the section at fault, so the hall can say what is wrong.
TEST(GameListRead, SaysWhyAndWhere) {
    // The cut takes off the rooms section (count plus two 42-byte records), the servers section
    // (count plus two 78-byte records) and 10 more bytes, so it ends inside the last game record.
    const std::string full = WriteGameList(Sample());
    struct Case {
        const char* what;
        std::string bytes;
        ReadError error;
        std::string section;
    } cases[] = {
        {"empty file", "", ReadError::kTruncated, "categories"},
        {"cut inside the games", full.substr(0, full.size() - (1 + 2 * 42) - (1 + 2 * 78) - 10),
         ReadError::kTruncated, "games"},
        {"rooms count missing", std::string(4, '\0'), ReadError::kTruncated, "rooms"},
        {"101 categories", std::string(1, char(101)) + std::string(101 * 21 + 4, '\0'),
         ReadError::kTooManyCategories, "categories"},
        {"one byte over the largest list", std::string(kMaxFileSize + 1, '\0'),
         ReadError::kOversized, ""},
    };
    for (const auto& c : cases) {
        ReadResult r = ReadGameListDetailed(c.bytes);
        EXPECT_FALSE(r.list) << c.what;
        EXPECT_EQ(r.error, c.error) << c.what;
        // The size check comes before any section is parsed, so an oversized input names no
        // section.
        EXPECT_EQ(std::string(r.section), c.section) << c.what;
    }
    // The largest list the counts can describe fits exactly.
    GameList largest;
    largest.categories.resize(kMaxCategories);
    largest.programs.resize(kMaxRecords);
    largest.games.resize(kMaxRecords);
    largest.servers.resize(kMaxRecords);
    largest.rooms.resize(kMaxRecords);
    // The maximum count in every section, with each record at its full width, gives exactly
    // kMaxFileSize. The size limit is therefore neither short of nor beyond the largest writable
    // list.
    const std::string bytes = WriteGameList(largest);
    EXPECT_EQ(bytes.size(), kMaxFileSize);
    EXPECT_EQ(ReadGameListDetailed(bytes).error, ReadError::kNone);
}

TEST(GameListRead, FileReaderRefusesMissingHugeAndShortFiles) {
    const std::string dir = ::testing::TempDir();
    auto write = [&](const std::string& name, const std::string& bytes) {
        // The ofstream is a temporary, destroyed at the end of this statement, so the file is
        // flushed and closed before its path is handed to the reader.
        std::ofstream(dir + name, std::ios::binary) << bytes;
        return dir + name;
    };
    const std::string full = WriteGameList(Sample());
    EXPECT_EQ(ReadGameListFile(write("good.cfg", full)).list, Sample());
    EXPECT_EQ(ReadGameListFile(dir + "missing.cfg").error, ReadError::kUnreadable);
    EXPECT_EQ(ReadGameListFile(write("short.cfg", full.substr(0, full.size() - 1))).error,
              ReadError::kTruncated);
    // A valid list followed by kMaxFileSize extra bytes is refused for its size rather than read
    // up to the end of the list.
    EXPECT_EQ(ReadGameListFile(write("huge.cfg", full + std::string(kMaxFileSize, 'x'))).error,
              ReadError::kOversized);
    // A file that never ends is refused after one byte more than a list can hold.
    EXPECT_EQ(ReadGameListFile("/dev/zero").error, ReadError::kOversized);
}

}  // namespace
}  // namespace gamelist
