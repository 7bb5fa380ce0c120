/*
 * Converts a GameList to and from its binary form: five sections in a fixed order, categories,
 * programs, games, servers and rooms, each a one-byte record count followed by fixed-size records.
 * RecordWriter builds one zero-filled record and puts little-endian integers and GBK texts at
 * fixed offsets; RecordReader reads them back from a slice that ReadSection has already
 * bounds-checked. Each Encode and Decode pair uses the same offsets, so a field moved in one must
 * be moved in the other. CutGbk shortens texts without splitting a GBK character.
 */
#include "data/gamelist/gamelist_format.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "net/gbk.h"

namespace gamelist {
namespace {

// Appends fields to one record; the record is pre-sized, so fields land at fixed offsets.
class RecordWriter {
  public:
    // Zero-filling means unwritten bytes and the padding after each text are NUL.
    explicit RecordWriter(std::size_t size) : bytes_(size, '\0') {}
    void U8(std::size_t at, std::uint8_t v) { bytes_[at] = static_cast<char>(v); }
    void U16(std::size_t at, std::uint16_t v) {
        bytes_[at] = static_cast<char>(v & 0xFF);
        // Little-endian: port 5000 (0x1388) is stored as 0x88 then 0x13.
        bytes_[at + 1] = static_cast<char>(v >> 8);
    }
    void I32(std::size_t at, std::int32_t v) {
        // The cast to unsigned keeps the two's-complement bits, so -1 is stored as four 0xFF
        // bytes.
        auto u = static_cast<std::uint32_t>(v);
        for (int i = 0; i < 4; ++i) bytes_[at + i] = static_cast<char>((u >> (8 * i)) & 0xFF);
    }
    void Text(std::size_t at, std::size_t width, const std::string& utf8) {
        // Cut to width - 1 so at least one NUL always follows the text.
        std::string gbk = CutGbk(net::Utf8ToGbk(utf8), width - 1);
        std::memcpy(bytes_.data() + at, gbk.data(), gbk.size());  // rest stays zero
    }
    const std::string& Bytes() const { return bytes_; }

  private:
    std::string bytes_;
};

// Reads fields of one record that the caller has already checked to be complete.
class RecordReader {
  public:
    explicit RecordReader(std::string_view record) : r_(record) {}
    std::uint8_t U8(std::size_t at) const { return static_cast<std::uint8_t>(r_[at]); }
    std::uint16_t U16(std::size_t at) const {
        return static_cast<std::uint16_t>(U8(at) | (U8(at + 1) << 8));
    }
    std::int32_t I32(std::size_t at) const {
        std::uint32_t u = 0;
        // Builds the value from the highest byte (at + 3) down, so bytes 88 13 00 00 read back as
        // 5000.
        for (int i = 3; i >= 0; --i) u = (u << 8) | U8(at + i);
        return static_cast<std::int32_t>(u);
    }
    // Up to the first NUL, or the whole field when the writer left none.
    std::string Text(std::size_t at, std::size_t width) const {
        // When find returns npos, substr(0, npos) keeps the whole field.
        std::string_view field = r_.substr(at, width);
        std::size_t end = field.find('\0');
        return net::GbkToUtf8(field.substr(0, end));
    }

  private:
    std::string_view r_;
};

template <typename T, typename Encode>
void WriteSection(std::string& out, const std::vector<T>& records, std::size_t max,
                  const char* what, Encode encode) {
    // This check keeps the count within max, so it fits in one byte as long as max stays at or
    // below 255.
    if (records.size() > max) {
        throw std::length_error(std::string("game list: too many ") + what);
    }
    out.push_back(static_cast<char>(records.size()));
    for (const T& r : records) out += encode(r);
}

// Reads one section at `pos`; false when the bytes end early.
template <typename T, typename Decode>
bool ReadSection(std::string_view bytes, std::size_t& pos, std::size_t recordSize, std::size_t max,
                 std::vector<T>& out, Decode decode) {
    // A missing count byte fails the read.
    if (pos >= bytes.size()) return false;
    std::size_t count = static_cast<std::uint8_t>(bytes[pos++]);
    if (count > max) return false;
    // Dividing avoids overflow in count * recordSize: with 100 bytes left and 41-byte records only
    // 2 fit, so a count of 3 fails.
    if ((bytes.size() - pos) / recordSize < count) return false;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Each reader sees exactly recordSize bytes, and the decoders' offsets lie within them.
        out.push_back(decode(RecordReader(bytes.substr(pos, recordSize))));
        pos += recordSize;
    }
    return true;
}

std::string EncodeCategory(const GameCategory& c) {
    RecordWriter w(kCategoryRecordSize);
    w.U8(0, c.id);
    w.Text(1, kCategoryNameWidth, c.name);
    return w.Bytes();
}

std::string EncodeProgram(const ProgramEntry& p) {
    RecordWriter w(kProgramRecordSize);
    w.U8(0, p.id);
    w.Text(1, kNameWidth, p.name);
    w.U8(31, p.categoryId);
    w.Text(32, kVersionWidth, p.version);
    w.U8(52, p.kind);
    w.Text(53, kTargetWidth, p.target);
    return w.Bytes();
}

std::string EncodeGame(const GameEntry& g) {
    RecordWriter w(kGameRecordSize);
    w.U8(0, g.id);
    w.Text(1, kNameWidth, g.name);
    w.U8(31, g.categoryId);
    w.Text(32, kGameTextWidth, g.textA);
    w.Text(52, kGameTextWidth, g.textB);
    w.Text(72, kGameTextWidth, g.textC);
    w.Text(92, kGameTextWidth, g.textD);
    w.Text(112, kInstallerWidth, g.installer);
    w.Text(162, kProgramPathWidth, g.programPath);
    w.I32(264, g.valueE);
    w.I32(268, g.valueF);
    w.U8(272, g.seatsPerTable);
    w.U8(273, g.minPlayers);
    w.U8(274, g.gameKind);
    w.Text(275, kTitleWidth, g.windowTitle);
    return w.Bytes();
}

std::string EncodeServer(const ServerEntry& s) {
    RecordWriter w(kServerRecordSize);
    w.U8(0, s.gameId);
    w.U8(1, s.serverId);
    w.Text(2, kNameWidth, s.name);
    w.Text(32, kIpWidth, s.ip);
    w.U16(52, s.valueJ);
    w.U16(54, s.port);
    w.Text(56, kVersionWidth, s.version);
    w.U16(76, s.roomBase);
    return w.Bytes();
}

std::string EncodeRoom(const RoomEntry& r) {
    RecordWriter w(kRoomRecordSize);
    w.U8(0, r.gameId);
    w.U8(1, r.serverId);
    w.U16(2, r.roomId);
    w.Text(4, kNameWidth, r.name);
    w.U16(34, r.tableCount);
    // Byte 37 is never written and stays zero.
    w.U8(36, r.valueL);
    w.U16(38, r.roomParameter);
    w.U8(40, r.roomKind);
    return w.Bytes();
}

GameCategory DecodeCategory(const RecordReader& r) {
    return {r.U8(0), r.Text(1, kCategoryNameWidth)};
}

ProgramEntry DecodeProgram(const RecordReader& r) {
    ProgramEntry p;
    p.id = r.U8(0);
    p.name = r.Text(1, kNameWidth);
    p.categoryId = r.U8(31);
    p.version = r.Text(32, kVersionWidth);
    p.kind = r.U8(52);
    p.target = r.Text(53, kTargetWidth);
    return p;
}

GameEntry DecodeGame(const RecordReader& r) {
    GameEntry g;
    g.id = r.U8(0);
    g.name = r.Text(1, kNameWidth);
    g.categoryId = r.U8(31);
    g.textA = r.Text(32, kGameTextWidth);
    g.textB = r.Text(52, kGameTextWidth);
    g.textC = r.Text(72, kGameTextWidth);
    g.textD = r.Text(92, kGameTextWidth);
    g.installer = r.Text(112, kInstallerWidth);
    g.programPath = r.Text(162, kProgramPathWidth);
    g.valueE = r.I32(264);
    g.valueF = r.I32(268);
    g.seatsPerTable = r.U8(272);
    g.minPlayers = r.U8(273);
    g.gameKind = r.U8(274);
    g.windowTitle = r.Text(275, kTitleWidth);
    return g;
}

ServerEntry DecodeServer(const RecordReader& r) {
    ServerEntry s;
    s.gameId = r.U8(0);
    s.serverId = r.U8(1);
    s.name = r.Text(2, kNameWidth);
    s.ip = r.Text(32, kIpWidth);
    s.valueJ = r.U16(52);
    s.port = r.U16(54);
    s.version = r.Text(56, kVersionWidth);
    s.roomBase = r.U16(76);
    return s;
}

RoomEntry DecodeRoom(const RecordReader& r) {
    RoomEntry m;
    m.gameId = r.U8(0);
    m.serverId = r.U8(1);
    m.roomId = r.U16(2);
    m.name = r.Text(4, kNameWidth);
    m.tableCount = r.U16(34);
    m.valueL = r.U8(36);
    m.roomParameter = r.U16(38);
    m.roomKind = r.U8(40);
    return m;
}

}  // namespace

std::string CutGbk(std::string_view gbk, std::size_t maxBytes) {
    std::size_t end = 0;
    while (end < gbk.size()) {
        auto lead = static_cast<unsigned char>(gbk[end]);
        // Bytes 0x81 to 0xFE lead a two-byte character; all others stand alone.
        std::size_t len = (lead >= 0x81 && lead <= 0xFE) ? 2 : 1;
        // Stops before a character that would pass the limit: "ab" plus one two-byte character
        // with maxBytes 3 keeps only "ab".
        if (end + len > maxBytes) break;
        end += len;
    }
    // A lead byte at the very end can push end one past the size; min keeps the substring within
    // the input.
    return std::string(gbk.substr(0, std::min(end, gbk.size())));
}

std::string WriteGameList(const GameList& list) {
    std::string out;
    // The write order must match the read order in ReadGameList.
    WriteSection(out, list.categories, kMaxCategories, "categories", EncodeCategory);
    WriteSection(out, list.programs, kMaxRecords, "programs", EncodeProgram);
    WriteSection(out, list.games, kMaxRecords, "games", EncodeGame);
    WriteSection(out, list.servers, kMaxRecords, "servers", EncodeServer);
    WriteSection(out, list.rooms, kMaxRecords, "rooms", EncodeRoom);
    return out;
}

// Fails when any section is short or over its limit; bytes after the rooms section are not looked
// at, and field contents are left to CheckGameList.
std::optional<GameList> ReadGameList(std::string_view bytes) {
    GameList list;
    std::size_t pos = 0;
    if (!ReadSection(bytes, pos, kCategoryRecordSize, kMaxCategories, list.categories,
                     DecodeCategory) ||
        !ReadSection(bytes, pos, kProgramRecordSize, kMaxRecords, list.programs, DecodeProgram) ||
        !ReadSection(bytes, pos, kGameRecordSize, kMaxRecords, list.games, DecodeGame) ||
        !ReadSection(bytes, pos, kServerRecordSize, kMaxRecords, list.servers, DecodeServer) ||
        !ReadSection(bytes, pos, kRoomRecordSize, kMaxRecords, list.rooms, DecodeRoom)) {
        return std::nullopt;
    }
    return list;
}

}  // namespace gamelist
