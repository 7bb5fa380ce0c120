/*
 * Turns the program arguments into a GameCommandLine. The arguments are flattened into one
 * comma-separated field list, every field except the address and the name is checked as a decimal
 * in its range, and the struct is filled by field position.
 */
#include "games/demo/game_command_line.h"

#include <limits>

namespace demo_game {

namespace {

// Allows surrounding whitespace and decimal digits only; on failure `out` is left unchanged.
bool ReadInt(const QString& text, int64_t low, int64_t high, int64_t& out) {
    bool ok = false;
    const qlonglong v = text.trimmed().toLongLong(&ok, 10);
    if (!ok || v < low || v > high) return false;
    out = v;
    return true;
}

}  // namespace

std::optional<GameCommandLine> ParseGameCommandLine(const QStringList& arguments) {
    // Joining first lets fields be spread over arguments, e.g. "a,1" and "2" become three fields;
    // empty fields count too, and fail as numbers.
    const QStringList f = arguments.join(u',').split(u',');
    if (f.size() != 11 && f.size() != 12) return std::nullopt;
    constexpr int64_t kIntMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kIntMax = std::numeric_limits<int32_t>::max();
    int64_t n[12] = {};
    // Field 0 is the address and field 3 the name; every other field is a number.
    for (qsizetype i = 1; i < f.size(); ++i) {
        if (i == 3) continue;
        // Ports 1 and 10 must be 1 to 65535, so the uint16_t casts below keep their values; other
        // numbers must fit int32.
        const bool isPort = i == 1 || i == 10;
        if (!ReadInt(f[i], isPort ? 1 : kIntMin, isPort ? 65535 : kIntMax, n[i]))
            return std::nullopt;
    }
    if (f[0].trimmed().isEmpty()) return std::nullopt;
    GameCommandLine c;
    c.address = f[0].trimmed();
    c.port = static_cast<uint16_t>(n[1]);
    c.userNumber = static_cast<int32_t>(n[2]);
    // The name is taken untrimmed and may be empty.
    c.name = f[3];
    c.face = static_cast<int32_t>(n[4]);
    c.room = static_cast<int32_t>(n[5]);
    c.table = static_cast<int32_t>(n[6]);
    c.seat = static_cast<int32_t>(n[7]);
    c.roomParameter = static_cast<int32_t>(n[8]);
    c.value10 = static_cast<int32_t>(n[9]);
    c.chatPort = static_cast<uint16_t>(n[10]);
    // With 11 fields, roomKind stays nullopt.
    if (f.size() == 12) c.roomKind = static_cast<int32_t>(n[11]);
    return c;
}

}  // namespace demo_game
