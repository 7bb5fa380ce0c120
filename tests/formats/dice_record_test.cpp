// The dice game record: the byte layout (a hand-written file), read-back, refusal of truncated
// and malformed files without reading past them, and the stored copies per player.
#include "formats/dice_record.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace dice_record {
namespace {

// Hex with spaces to bytes.
std::string Hex(std::string_view hex) {
    std::string out;
    std::string digits;
    for (char c : hex) {
        if (c == ' ') continue;
        digits += c;
        if (digits.size() == 2) {
            out += static_cast<char>(std::stoi(digits, nullptr, 16));
            digits.clear();
        }
    }
    return out;
}

// Two players, "张三" at seat 0 and "b" at seat 3; seat 3 was rolled for by the server.
const std::string kSmallFile =
    Hex("54 44 52 43  01 00  29 23 00 00 00 00 00 00"           // magic, version, game id 9001
        "  04 00 00 00  05 00 00 00  01 00 00 00  07 00 00 00"  // game 4, server 5, room 1, table 7
        "  20 4A 3D 69 00 00 00 00  64 00 00 00 00 00 00 00"    // started, stake 100
        "  02  00 A1 86 01 00 04 D5 C5 C8 FD  03 A2 86 01 00 01 62"         // players
        "  02 00  00 01 06 06 00  03 01 02 05 01"                           // rolls
        "  64 00 00 00 00 00 00 00 01 00  9C FF FF FF FF FF FF FF 00 00");  // results

Record SmallRecord() {
    Record r;
    r.gameId = 9001;
    r.gameNumber = 4;
    r.server = 5;
    r.room = 1;
    r.table = 7;
    r.started = 1765624352;
    r.stake = 100;
    r.players = {{0, 100001, "张三"}, {3, 100002, "b"}};
    r.rolls = {{0, 1, {6, 6}, false}, {3, 1, {2, 5}, true}};
    r.results = {{100, true, false}, {-100, false, false}};
    return r;
}

TEST(DiceRecord, WritesTheLayoutAndReadsItBack) {
    EXPECT_EQ(Write(SmallRecord()), kSmallFile);
    const ReadResult read = Read(kSmallFile);
    ASSERT_EQ(read.error, ReadError::kNone);
    EXPECT_EQ(*read.record, SmallRecord());
    EXPECT_EQ(read.record->rolls[1].total(), 7);

    // Six players, roll-off rounds, wide values and a name cut to its limit at a character
    // boundary.
    Record big = SmallRecord();
    big.gameId = 0xFEDCBA9876543210ull;
    big.stake = 5'000'000'000;
    big.players.clear();
    big.results.clear();
    for (int seat = 0; seat < kMaxPlayers; ++seat) {
        big.players.push_back({seat, 100000 + seat, std::string(40, 'x')});
        big.results.push_back({seat == 2 ? 25'000'000'000 : -5'000'000'000, seat == 2, seat == 4});
    }
    // 41 + 12 * 2 GBK bytes: the last character does not fit the 64 and is dropped whole.
    big.players[5].name = std::string(41, 'y') + "银子银子银子银子银子银子";
    big.rolls = {
        {2, 1, {6, 6}, false}, {5, 1, {6, 6}, false}, {2, 2, {3, 3}, false}, {5, 2, {1, 2}, true}};
    const ReadResult bigRead = Read(Write(big));
    ASSERT_EQ(bigRead.error, ReadError::kNone);
    Record expected = big;
    expected.players[5].name = std::string(41, 'y') + "银子银子银子银子银子银";
    EXPECT_EQ(*bigRead.record, expected);
}

TEST(DiceRecord, EveryTruncationIsRefused) {
    for (size_t length = 0; length < kSmallFile.size(); ++length) {
        SCOPED_TRACE(length);
        // A copy of exactly `length` bytes, so a read past it is an error under the sanitizers.
        const std::string cut = kSmallFile.substr(0, length);
        const ReadResult read = Read(cut);
        EXPECT_FALSE(read.record.has_value());
        EXPECT_EQ(read.error, ReadError::kTruncated);
    }
}

TEST(DiceRecord, MalformedFilesAreRefused) {
    struct Case {
        const char* what;
        size_t offset;
        std::string bytes;
        ReadError error;
    };
    // Offsets into kSmallFile: player count 46, first seat 47, first name length 52,
    // roll count 64, first roll 66 (seat, round, die, die, flag), first result 76.
    const Case cases[] = {
        {"magic", 0, "X", ReadError::kBadMagic},
        {"version", 4, "\x02", ReadError::kBadMagic},
        {"one player", 46, "\x01", ReadError::kMalformed},
        {"seven players", 46, "\x07", ReadError::kMalformed},
        {"seat 6", 47, "\x06", ReadError::kMalformed},
        {"repeated seat", 47, "\x03", ReadError::kMalformed},
        {"roll by an empty seat", 66, "\x02", ReadError::kMalformed},
        {"round 0", 67, std::string(1, '\0'), ReadError::kMalformed},
        {"die 0", 68, std::string(1, '\0'), ReadError::kMalformed},
        {"die 7", 69, "\x07", ReadError::kMalformed},
        {"by-server flag 2", 70, "\x02", ReadError::kMalformed},
        {"won flag 2", 84, "\x02", ReadError::kMalformed},
        {"roll count over the limit", 64, "\xFF\xFF", ReadError::kMalformed},
        {"name past the end", 52, "\xFF", ReadError::kTruncated},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string file = kSmallFile;
        file.replace(c.offset, c.bytes.size(), c.bytes);
        const ReadResult read = Read(file);
        EXPECT_FALSE(read.record.has_value());
        EXPECT_EQ(read.error, c.error);
    }
    EXPECT_EQ(Read(kSmallFile + "x").error, ReadError::kMalformed);
    EXPECT_EQ(Read(std::string(kMaxFileSize + 1, 'T')).error, ReadError::kOversized);
}

TEST(DiceRecord, WriteRefusesWhatReadWouldRefuse) {
    const auto broken = [](auto change) {
        Record r = SmallRecord();
        change(r);
        return r;
    };
    const Record cases[] = {
        broken([](Record& r) {
            r.players.pop_back();
            r.results.pop_back();
        }),
        broken([](Record& r) { r.results.pop_back(); }),
        broken([](Record& r) { r.players[1].seat = 0; }),
        broken([](Record& r) { r.players[1].seat = 6; }),
        broken([](Record& r) { r.rolls[0].seat = 4; }),
        broken([](Record& r) { r.rolls[0].dice[1] = 7; }),
        broken([](Record& r) { r.rolls[0].round = 0; }),
        broken([](Record& r) { r.rolls.resize(kMaxRolls + 1, r.rolls[0]); }),
    };
    for (const Record& r : cases) EXPECT_THROW(Write(r), std::invalid_argument);
}

TEST(DiceRecord, StoresOneCopyPerPlayerUnderUserAndGame) {
    const auto folder = std::filesystem::path(::testing::TempDir()) / "dice_records_test";
    std::filesystem::remove_all(folder);
    ASSERT_TRUE(Store(folder, SmallRecord()));
    for (int32_t user : {100001, 100002}) {
        const auto path = PathFor(folder, user, 4, 9001);
        EXPECT_EQ(path, folder / std::to_string(user) / "4" / "9001.dice");
        const ReadResult read = ReadFile(path);
        ASSERT_EQ(read.error, ReadError::kNone);
        EXPECT_EQ(*read.record, SmallRecord());
    }
    // Nothing else was left behind (no temporary files).
    size_t files = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 2u);
    EXPECT_EQ(ReadFile(folder / "missing.dice").error, ReadError::kUnreadable);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace dice_record
