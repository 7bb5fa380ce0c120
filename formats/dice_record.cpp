/*
 * Encodes a finished dice game as a little-endian record, decodes it with strict checks, and
 * stores one copy per player. Write first runs Problem, which mirrors the range checks Read makes,
 * and then appends fixed-width fields through Writer. Read walks the bytes with a Reader whose
 * cursor jumps to the end on the first short read. It tells running out of bytes (kTruncated)
 * apart from values out of range (kMalformed) and refuses bytes after the results. Store encodes
 * once and then writes each player's copy through a temporary file that is renamed into place.
 */
#include "formats/dice_record.h"

#include <unistd.h>

#include <fstream>
#include <set>
#include <stdexcept>
#include <system_error>

#include "net/gbk.h"

namespace dice_record {
namespace {

bool ValidDie(int32_t value) { return value >= 1 && value <= 6; }
bool ValidSeat(int32_t seat) { return seat >= 0 && seat < kSeats; }

// Why a record cannot be written (the reader would refuse it); nullptr when it can.
const char* Problem(const Record& r) {
    if (r.players.size() < kMinPlayers || r.players.size() > kMaxPlayers)
        return "a record has 2 to 6 players";
    if (r.results.size() != r.players.size()) return "one result per player";
    if (r.rolls.size() > kMaxRolls) return "too many rolls";
    // insert().second is false for a seat already seen, which catches duplicates; the filled set
    // then lets each roll be checked against the seated players.
    std::set<int32_t> seats;
    for (const Player& p : r.players)
        if (!ValidSeat(p.seat) || !seats.insert(p.seat).second) return "bad or repeated seat";
    for (const Roll& roll : r.rolls) {
        if (!seats.contains(roll.seat)) return "a roll by a seat without a player";
        // The round is stored in one byte, so 1..255; the reader refuses round 0.
        if (roll.round < 1 || roll.round > 255) return "a roll's round is 1..255";
        if (!ValidDie(roll.dice[0]) || !ValidDie(roll.dice[1])) return "a die shows 1..6";
    }
    return nullptr;
}

class Writer {
  public:
    // Going through the unsigned type keeps the two's complement bits of negative values, low byte
    // first: int32 -2 is written as FE FF FF FF.
    template <class T>
    void put(T value) {
        using U = std::make_unsigned_t<T>;
        const auto bits = static_cast<U>(value);
        for (size_t i = 0; i < sizeof(T); ++i)
            out_.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    }
    void bytes(std::string_view text) { out_.append(text); }
    // Moves the buffer out, so a Writer is meant to produce one record.
    std::string take() { return std::move(out_); }

  private:
    std::string out_;
};

// Reads at a cursor that never passes the end; after the first short read every read fails.
class Reader {
  public:
    explicit Reader(std::string_view bytes) : bytes_(bytes) {}
    template <class T>
    bool get(T& value) {
        // at_ never exceeds bytes_.size(), so the subtraction cannot wrap; with 3 bytes left,
        // reading a uint32 fails.
        if (bytes_.size() - at_ < sizeof(T)) return fail();
        std::make_unsigned_t<T> bits = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            bits |= static_cast<decltype(bits)>(static_cast<uint8_t>(bytes_[at_ + i])) << (8 * i);
        at_ += sizeof(T);
        value = static_cast<T>(bits);
        return true;
    }
    bool text(size_t count, std::string& out) {
        if (bytes_.size() - at_ < count) return fail();
        // Copies the raw bytes; any GBK conversion is left to the caller.
        out.assign(bytes_.substr(at_, count));
        at_ += count;
        return true;
    }
    bool atEnd() const { return at_ == bytes_.size(); }

  private:
    // After the cursor moves to the end, every later get or text fails too, so a chain of || reads
    // stops at the first shortage.
    bool fail() {
        at_ = bytes_.size();
        return false;
    }
    std::string_view bytes_;
    size_t at_ = 0;
};

ReadResult Refused(ReadError error) { return {std::nullopt, error}; }

// Only 0 and 1 are accepted; a byte such as 2 makes the record malformed rather than true.
bool Flag(uint8_t byte, bool& out) {
    if (byte > 1) return false;
    out = byte == 1;
    return true;
}

}  // namespace

std::string Write(const Record& r) {
    // Validating first means the narrowing casts below cannot wrap: seats 0..5, rounds 1..255 and
    // at most 1000 rolls fit their bytes.
    if (const char* problem = Problem(r)) throw std::invalid_argument(problem);
    Writer w;
    w.bytes(kMagic);
    w.put<uint16_t>(kVersion);
    w.put<uint64_t>(r.gameId);
    w.put<int32_t>(r.gameNumber);
    w.put<int32_t>(r.server);
    w.put<int32_t>(r.room);
    w.put<int32_t>(r.table);
    w.put<int64_t>(r.started);
    w.put<int64_t>(r.stake);
    w.put<uint8_t>(static_cast<uint8_t>(r.players.size()));
    for (const Player& p : r.players) {
        // The name is cut to at most 64 GBK bytes, so its length fits the u8 count written next.
        const std::string name = net::CutGbk(net::Utf8ToGbk(p.name), kMaxNameBytes);
        w.put<uint8_t>(static_cast<uint8_t>(p.seat));
        w.put<int32_t>(p.user);
        w.put<uint8_t>(static_cast<uint8_t>(name.size()));
        w.bytes(name);
    }
    w.put<uint16_t>(static_cast<uint16_t>(r.rolls.size()));
    for (const Roll& roll : r.rolls) {
        w.put<uint8_t>(static_cast<uint8_t>(roll.seat));
        w.put<uint8_t>(static_cast<uint8_t>(roll.round));
        w.put<uint8_t>(static_cast<uint8_t>(roll.dice[0]));
        w.put<uint8_t>(static_cast<uint8_t>(roll.dice[1]));
        w.put<uint8_t>(roll.byServer ? 1 : 0);
    }
    // Results follow the player order, which is how Read pairs them back up with the players.
    for (const Result& result : r.results) {
        w.put<int64_t>(result.silverDelta);
        w.put<uint8_t>(result.won ? 1 : 0);
        w.put<uint8_t>(result.left ? 1 : 0);
    }
    return w.take();
}

ReadResult Read(std::string_view bytes) {
    // The largest valid record is 47 + 6 * 70 + 2 + 1000 * 5 + 6 * 10 = 5529 bytes, so a longer
    // input is refused before any parsing.
    if (bytes.size() > kMaxFileSize) return Refused(ReadError::kOversized);
    Reader in(bytes);
    std::string magic;
    uint16_t version = 0;
    // Too few bytes for the magic or version counts as truncation; a wrong magic or any other
    // version is reported as kBadMagic.
    if (!in.text(kMagic.size(), magic) || !in.get(version)) return Refused(ReadError::kTruncated);
    if (magic != kMagic || version != kVersion) return Refused(ReadError::kBadMagic);

    Record r;
    uint8_t playerCount = 0;
    if (!in.get(r.gameId) || !in.get(r.gameNumber) || !in.get(r.server) || !in.get(r.room) ||
        !in.get(r.table) || !in.get(r.started) || !in.get(r.stake) || !in.get(playerCount))
        return Refused(ReadError::kTruncated);
    if (playerCount < kMinPlayers || playerCount > kMaxPlayers)
        return Refused(ReadError::kMalformed);
    std::set<int32_t> seats;
    for (int i = 0; i < playerCount; ++i) {
        uint8_t seat = 0, nameBytes = 0;
        std::string name;
        Player p;
        // The name is read with its stated length before that length is checked, so a count of
        // 65..255 reads its bytes and is then refused as malformed.
        if (!in.get(seat) || !in.get(p.user) || !in.get(nameBytes) || !in.text(nameBytes, name))
            return Refused(ReadError::kTruncated);
        if (!ValidSeat(seat) || !seats.insert(seat).second || nameBytes > kMaxNameBytes)
            return Refused(ReadError::kMalformed);
        p.seat = seat;
        // Names are converted from GBK only after the seat and length checks pass.
        p.name = net::GbkToUtf8(name);
        r.players.push_back(std::move(p));
    }
    uint16_t rollCount = 0;
    if (!in.get(rollCount)) return Refused(ReadError::kTruncated);
    if (rollCount > kMaxRolls) return Refused(ReadError::kMalformed);
    for (int i = 0; i < rollCount; ++i) {
        uint8_t seat = 0, round = 0, die1 = 0, die2 = 0, byServer = 0;
        if (!in.get(seat) || !in.get(round) || !in.get(die1) || !in.get(die2) || !in.get(byServer))
            return Refused(ReadError::kTruncated);
        // The byte fields widen into the int32 members; byServer stays false until Flag sets it
        // from the byte.
        Roll roll{seat, round, {die1, die2}, false};
        // The round needs no upper check: a uint8_t cannot exceed 255.
        if (!seats.contains(seat) || round < 1 || !ValidDie(die1) || !ValidDie(die2) ||
            !Flag(byServer, roll.byServer))
            return Refused(ReadError::kMalformed);
        r.rolls.push_back(roll);
    }
    for (int i = 0; i < playerCount; ++i) {
        Result result;
        uint8_t won = 0, left = 0;
        if (!in.get(result.silverDelta) || !in.get(won) || !in.get(left))
            return Refused(ReadError::kTruncated);
        if (!Flag(won, result.won) || !Flag(left, result.left))
            return Refused(ReadError::kMalformed);
        r.results.push_back(result);
    }
    // Anything after the last result makes the whole record malformed.
    if (!in.atEnd()) return Refused(ReadError::kMalformed);
    return {std::move(r), ReadError::kNone};
}

ReadResult ReadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return Refused(ReadError::kUnreadable);
    // One byte more than kMaxFileSize is read, so a longer file reaches Read and is refused as
    // kOversized instead of being cut short.
    std::string bytes(kMaxFileSize + 1, '\0');
    file.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (file.bad()) return Refused(ReadError::kUnreadable);
    bytes.resize(static_cast<size_t>(file.gcount()));
    return Read(bytes);
}

// Folder "rec", user 7, game number 12 and game id 99 give rec/7/12/99.dice.
std::filesystem::path PathFor(const std::filesystem::path& folder, int32_t user, int32_t gameNumber,
                              uint64_t gameId) {
    return folder / std::to_string(user) / std::to_string(gameNumber) /
           (std::to_string(gameId) + std::string(kFileSuffix));
}

bool Store(const std::filesystem::path& folder, const Record& record) {
    // Write throws for an invalid record before any file or folder is touched.
    const std::string bytes = Write(record);
    bool all = true;
    for (const Player& p : record.players) {
        const auto path = PathFor(folder, p.user, record.gameNumber, record.gameId);
        std::error_code ec;
        // The error is not acted on here; if the folder is missing, the open below fails and that
        // copy counts as failed.
        std::filesystem::create_directories(path.parent_path(), ec);
        auto temporary = path;
        // The process id in the name keeps two processes storing the same record from sharing a
        // temporary file.
        temporary += ".part" + std::to_string(::getpid());
        {
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            // Flushing before the check makes buffered write errors show up in the stream state.
            out.flush();
            if (!out) {
                // The partial file is removed and the loop goes on, so one failed copy does not
                // stop the other players' copies.
                std::filesystem::remove(temporary, ec);
                all = false;
                continue;
            }
        }
        // Renaming over the final path replaces an existing copy in one step, so a reader sees
        // either the old file or the new one.
        std::filesystem::rename(temporary, path, ec);
        if (ec) {
            std::filesystem::remove(temporary, ec);
            all = false;
        }
    }
    // True only when every player's copy was written and renamed.
    return all;
}

}  // namespace dice_record
