#include "formats/gamelist_format.h"

#include <concepts>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <type_traits>

#include "net/gbk.h"

namespace gamelist {
namespace {

// Each record's layout is written once, as a walk over its fields (offset, field, width), and
// that one walk serves the writer and the reader: the writer takes the record as const, the
// reader as mutable.
template <typename T, typename Record>
concept RecordOf = std::same_as<std::remove_const_t<T>, Record>;

template <typename Io, RecordOf<GameCategory> R>
void Layout(Io& io, R& c) {
    io.U8(0, c.id);
    io.Text(1, kCategoryNameWidth, c.name);
}

template <typename Io, RecordOf<ProgramEntry> R>
void Layout(Io& io, R& p) {
    io.U8(0, p.id);
    io.Text(1, kNameWidth, p.name);
    io.U8(31, p.categoryId);
    io.Text(32, kVersionWidth, p.version);
    io.U8(52, p.kind);
    io.Text(53, kTargetWidth, p.target);
}

template <typename Io, RecordOf<GameEntry> R>
void Layout(Io& io, R& g) {
    io.U8(0, g.id);
    io.Text(1, kNameWidth, g.name);
    io.U8(31, g.categoryId);
    io.Text(32, kGameTextWidth, g.textA);
    io.Text(52, kGameTextWidth, g.textB);
    io.Text(72, kGameTextWidth, g.textC);
    io.Text(92, kGameTextWidth, g.textD);
    io.Text(112, kInstallerWidth, g.installer);
    io.Text(162, kProgramPathWidth, g.programPath);
    io.I32(264, g.valueE);
    io.I32(268, g.valueF);
    io.U8(272, g.seatsPerTable);
    io.U8(273, g.minPlayers);
    io.U8(274, g.gameKind);
    io.Text(275, kTitleWidth, g.windowTitle);
}

template <typename Io, RecordOf<ServerEntry> R>
void Layout(Io& io, R& s) {
    io.U8(0, s.gameId);
    io.U8(1, s.serverId);
    io.Text(2, kNameWidth, s.name);
    io.Text(32, kIpWidth, s.ip);
    io.U16(52, s.valueJ);
    io.U16(54, s.port);
    io.Text(56, kVersionWidth, s.version);
    io.U16(76, s.roomBase);
}

template <typename Io, RecordOf<RoomEntry> R>
void Layout(Io& io, R& r) {
    io.U8(0, r.gameId);
    io.U8(1, r.serverId);
    io.U16(2, r.roomId);
    io.Text(4, kNameWidth, r.name);
    io.U16(34, r.tableCount);
    io.U8(36, r.valueL);
    io.U16(38, r.roomParameter);
    io.U8(40, r.roomKind);
}

// The five sections in file order, each with its record size and the most records it may hold.
template <typename Io, RecordOf<GameList> L>
void Sections(Io& io, L& list) {
    io.Section(list.categories, kCategoryRecordSize, kMaxCategories, "categories");
    io.Section(list.programs, kProgramRecordSize, kMaxRecords, "programs");
    io.Section(list.games, kGameRecordSize, kMaxRecords, "games");
    io.Section(list.servers, kServerRecordSize, kMaxRecords, "servers");
    io.Section(list.rooms, kRoomRecordSize, kMaxRecords, "rooms");
}

// Puts fields into one pre-sized, zero-filled record, so each lands at its fixed offset.
class RecordWriter {
  public:
    explicit RecordWriter(std::size_t size) : bytes_(size, '\0') {}
    void U8(std::size_t at, std::uint8_t v) { bytes_[at] = static_cast<char>(v); }
    void U16(std::size_t at, std::uint16_t v) { Little(at, v, 2); }
    void I32(std::size_t at, std::int32_t v) { Little(at, static_cast<std::uint32_t>(v), 4); }
    // Cut at a character boundary so that the NUL always fits; the rest stays zero.
    void Text(std::size_t at, std::size_t width, const std::string& utf8) {
        std::string gbk = net::CutGbk(net::Utf8ToGbk(utf8), width - 1);
        std::memcpy(bytes_.data() + at, gbk.data(), gbk.size());
    }
    std::string& Bytes() { return bytes_; }

  private:
    void Little(std::size_t at, std::uint32_t v, int size) {
        for (int i = 0; i < size; ++i) bytes_[at + i] = static_cast<char>((v >> (8 * i)) & 0xFF);
    }
    std::string bytes_;
};

// Takes fields out of one record that the caller has already checked to be complete.
class RecordReader {
  public:
    explicit RecordReader(std::string_view record) : r_(record) {}
    void U8(std::size_t at, std::uint8_t& v) const { v = Byte(at); }
    void U16(std::size_t at, std::uint16_t& v) const {
        v = static_cast<std::uint16_t>(Byte(at) | (Byte(at + 1) << 8));
    }
    void I32(std::size_t at, std::int32_t& v) const {
        std::uint32_t u = 0;
        for (int i = 3; i >= 0; --i) u = (u << 8) | Byte(at + i);
        v = static_cast<std::int32_t>(u);
    }
    // Up to the first NUL, or the whole field when the writer left none.
    void Text(std::size_t at, std::size_t width, std::string& utf8) const {
        std::string_view field = r_.substr(at, width);
        utf8 = net::GbkToUtf8(field.substr(0, field.find('\0')));
    }

  private:
    std::uint8_t Byte(std::size_t at) const { return static_cast<std::uint8_t>(r_[at]); }
    std::string_view r_;
};

class ListWriter {
  public:
    template <typename T>
    void Section(const std::vector<T>& records, std::size_t size, std::size_t max,
                 const char* what) {
        // Dropping records silently would hand out a different list than the one asked for.
        if (records.size() > max) {
            throw std::length_error(std::string("game list: too many ") + what);
        }
        out_.push_back(static_cast<char>(records.size()));
        for (const T& r : records) {
            RecordWriter w(size);
            Layout(w, r);
            out_ += w.Bytes();
        }
    }
    std::string& Bytes() { return out_; }

  private:
    std::string out_;
};

class ListReader {
  public:
    explicit ListReader(std::string_view bytes) : bytes_(bytes) {}
    // Once a section ends early the reader stops and later sections stay empty.
    template <typename T>
    void Section(std::vector<T>& records, std::size_t size, std::size_t max, const char* what) {
        if (error_ != ReadError::kNone) return;
        if (pos_ >= bytes_.size()) {
            fail(ReadError::kTruncated, what);
            return;
        }
        std::size_t count = static_cast<std::uint8_t>(bytes_[pos_++]);
        if (count > max) {
            fail(ReadError::kTooManyCategories, what);
            return;
        }
        // Divided rather than multiplied, so that no product can wrap.
        if ((bytes_.size() - pos_) / size < count) {
            fail(ReadError::kTruncated, what);
            return;
        }
        records.resize(count);
        for (T& r : records) {
            RecordReader reader(bytes_.substr(pos_, size));
            Layout(reader, r);
            pos_ += size;
        }
    }
    ReadError Error() const { return error_; }
    const char* FailedSection() const { return section_; }

  private:
    void fail(ReadError error, const char* section) {
        error_ = error;
        section_ = section;
    }
    std::string_view bytes_;
    std::size_t pos_ = 0;
    ReadError error_ = ReadError::kNone;
    const char* section_ = "";
};

}  // namespace

std::string WriteGameList(const GameList& list) {
    ListWriter writer;
    Sections(writer, list);
    return std::move(writer.Bytes());
}

std::optional<GameList> ReadGameList(std::string_view bytes) {
    return ReadGameListDetailed(bytes).list;
}

ReadResult ReadGameListDetailed(std::string_view bytes) {
    ReadResult result;
    if (bytes.size() > kMaxFileSize) {
        result.error = ReadError::kOversized;
        return result;
    }
    GameList list;
    ListReader reader(bytes);
    Sections(reader, list);
    result.error = reader.Error();
    result.section = reader.FailedSection();
    if (result.error == ReadError::kNone) result.list = std::move(list);
    return result;
}

ReadResult ReadGameListFile(const std::string& path) {
    ReadResult unreadable;
    unreadable.error = ReadError::kUnreadable;
    std::ifstream in(path, std::ios::binary);
    if (!in) return unreadable;
    // One byte more than the largest list may hold: a longer file shows itself without
    // being read in whole.
    std::string bytes(kMaxFileSize + 1, '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (in.bad()) return unreadable;
    bytes.resize(static_cast<std::size_t>(in.gcount()));
    return ReadGameListDetailed(bytes);
}

}  // namespace gamelist
