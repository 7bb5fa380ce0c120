/*
 * Parses the game list's INI source text into a GameList, runs CheckGameList on the result, and
 * reports the first problem as text. Sections are handled in file order; the word before a section
 * name's first space picks its parser, and a Section wrapper records which keys were read so that
 * leftover keys raise an error. Faults are thrown as SourceError and caught only in
 * ParseGameListSource, which turns them into nullopt plus the message. A [servers] section sets
 * the default ip and port for the server sections that follow it, so section order matters.
 */
#include "data/gamelist/gamelist_source.h"

// Texts stay UTF-8 bytes: no wide-character conversion is wanted.
// The Debian header keeps the template bodies behind SI_IMPLEMENTATION; this file instantiates
// them for itself instead of linking the ICU-built library.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <charconv>
#include <cstdint>
#include <set>
#include <stdexcept>
#include <utility>

namespace gamelist {
namespace {

// Thrown inside the parser and turned into the error text at its edge.
struct SourceError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The keys of one section; remembers which were read so that unknown (mistyped) keys are
// reported instead of silently ignored.
class Section {
  public:
    Section(const CSimpleIniA& ini, std::string name) : ini_(ini), name_(std::move(name)) {}

    // A null fallback makes the key required; an empty string counts as a fallback, so optional
    // texts default to empty.
    std::string Text(const char* key, const char* fallback = nullptr) {
        used_.insert(key);
        const char* v = ini_.GetValue(name_.c_str(), key, nullptr);
        if (v) return v;
        if (fallback) return fallback;
        throw SourceError("[" + name_ + "] missing key " + key);
    }

    std::int64_t Number(const char* key, std::int64_t lo, std::int64_t hi,
                        std::optional<std::int64_t> fallback = std::nullopt) {
        // The key is recorded even when absent, so it is never reported as unknown.
        used_.insert(key);
        const char* v = ini_.GetValue(name_.c_str(), key, nullptr);
        if (!v) {
            if (fallback) return *fallback;
            throw SourceError("[" + name_ + "] missing key " + key);
        }
        std::string_view s(v);
        std::int64_t n = 0;
        // The whole value must parse: "12 " or "+5" fails, and so does "70000" for a port limited
        // to 65535.
        auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
        if (ec != std::errc() || end != s.data() + s.size() || n < lo || n > hi) {
            throw SourceError("[" + name_ + "] " + key + " = '" + std::string(s) +
                              "' is not a number from " + std::to_string(lo) + " to " +
                              std::to_string(hi));
        }
        return n;
    }

    void RejectUnknownKeys() const {
        CSimpleIniA::TNamesDepend keys;
        ini_.GetAllKeys(name_.c_str(), keys);
        for (const auto& k : keys) {
            // Any key present in the section that no parser asked for is rejected.
            if (!used_.count(k.pItem)) {
                throw SourceError("[" + name_ + "] unknown key " + std::string(k.pItem));
            }
        }
    }

  private:
    const CSimpleIniA& ini_;
    std::string name_;
    std::set<std::string> used_;
};

std::uint8_t U8(Section& s, const char* key, std::optional<std::int64_t> fallback = {}) {
    // Number has already range-checked the value, so the cast cannot wrap.
    return static_cast<std::uint8_t>(s.Number(key, 0, 255, fallback));
}
std::uint16_t U16(Section& s, const char* key, std::optional<std::int64_t> fallback = {}) {
    return static_cast<std::uint16_t>(s.Number(key, 0, 65535, fallback));
}
std::int32_t I32(Section& s, const char* key) {
    // A missing key gives 0.
    return static_cast<std::int32_t>(s.Number(key, INT32_MIN, INT32_MAX, 0));
}

GameCategory ParseCategory(Section& s) { return {U8(s, "id"), s.Text("name")}; }

ProgramEntry ParseProgram(Section& s) {
    ProgramEntry p;
    p.id = U8(s, "id");
    p.name = s.Text("name");
    p.categoryId = U8(s, "category");
    p.version = s.Text("version", "0,0,0,0");
    p.kind = U8(s, "kind");
    p.target = s.Text("target");
    return p;
}

GameEntry ParseGame(Section& s) {
    GameEntry g;
    g.id = U8(s, "id");
    g.name = s.Text("name");
    g.categoryId = U8(s, "category");
    g.textA = s.Text("text_a", "");
    g.textB = s.Text("text_b", "");
    g.textC = s.Text("text_c", "");
    g.textD = s.Text("text_d", "");
    g.installer = s.Text("installer", "");
    g.programPath = s.Text("program");
    g.valueE = I32(s, "value_e");
    g.valueF = I32(s, "value_f");
    g.seatsPerTable = U8(s, "seats");
    // min_players defaults to the seat count just read.
    g.minPlayers = U8(s, "min_players", g.seatsPerTable);
    g.gameKind = U8(s, "game_kind", 0);
    g.windowTitle = s.Text("window_title");
    return g;
}

ServerEntry ParseServer(Section& s, const std::string& ip, std::uint16_t port) {
    ServerEntry e;
    e.gameId = U8(s, "game");
    e.serverId = U8(s, "id");
    e.name = s.Text("name");
    e.ip = s.Text("ip", ip.c_str());
    e.valueJ = U16(s, "value_j", 0);
    e.port = U16(s, "port", port);
    e.version = s.Text("version", "0,0,0,0");
    e.roomBase = U16(s, "room_base", 0);
    return e;
}

RoomEntry ParseRoom(Section& s) {
    RoomEntry r;
    r.gameId = U8(s, "game");
    r.serverId = U8(s, "server");
    r.roomId = U16(s, "id");
    r.name = s.Text("name");
    r.tableCount = U16(s, "tables");
    r.valueL = U8(s, "value_l", 0);
    r.roomParameter = U16(s, "parameter", 0);
    r.roomKind = U8(s, "kind");
    return r;
}

// Section names are "<kind> <label>"; the label only keeps the names unique.
std::string KindOf(const std::string& section) { return section.substr(0, section.find(' ')); }

GameList Parse(const CSimpleIniA& ini) {
    std::string ip = "127.0.0.1";
    std::uint16_t port = 5000;
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    // Sorting by load order restores file order, which the [servers] defaults depend on.
    sections.sort(CSimpleIniA::Entry::LoadOrder());
    GameList list;
    for (const auto& entry : sections) {
        std::string name = entry.pItem;
        std::string kind = KindOf(name);
        Section s(ini, name);
        // A [servers] section's own keys fall back to the current defaults, so a later one changes
        // only the keys it names.
        if (kind == "servers") {  // defaults for every server that does not say otherwise
            ip = s.Text("ip", ip.c_str());
            port = U16(s, "port", port);
        } else if (kind == "category") {
            list.categories.push_back(ParseCategory(s));
        } else if (kind == "program") {
            list.programs.push_back(ParseProgram(s));
        } else if (kind == "game") {
            list.games.push_back(ParseGame(s));
        } else if (kind == "server") {
            list.servers.push_back(ParseServer(s, ip, port));
        } else if (kind == "room") {
            list.rooms.push_back(ParseRoom(s));
        } else {
            throw SourceError("unknown section [" + name + "]");
        }
        // Runs after the parser so that every key it read counts as used.
        s.RejectUnknownKeys();
    }
    return list;
}

}  // namespace

std::optional<GameList> ParseGameListSource(std::string_view utf8Text, std::string* error) {
    CSimpleIniA ini(/*isUtf8=*/true, /*multiKey=*/false, /*multiLine=*/false);
    // SimpleIni reports a load failure as a negative error code.
    if (ini.LoadData(utf8Text.data(), utf8Text.size()) < 0) {
        if (error) *error = "source is not a readable INI text";
        return std::nullopt;
    }
    try {
        GameList list = Parse(ini);
        std::string fault = CheckGameList(list);
        // Check failures go through the same catch as parse errors, so the caller gets one kind of
        // message.
        if (!fault.empty()) throw SourceError(fault);
        return list;
    } catch (const SourceError& e) {
        if (error) *error = e.what();
        return std::nullopt;
    }
}

}  // namespace gamelist
