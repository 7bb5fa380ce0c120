/*
 * Builds the hall's directory configuration as INI text with CRLF line ends. An IniWriter
 * accumulates sections and keys in order; BuildDirconfig writes a server count, one DIRSERVER
 * section per login server, fixed picture and page sections built from the web base, the game list
 * and blessing entries, and one FuPanGame section per replay entry. ReplayEntriesFor turns a game
 * list into those replay entries, which the caller puts into the parameters.
 */
#include "centre/web/dirconfig.h"

#include <vector>

namespace centre {
namespace {

const char* const kNumerals[] = {"一", "二", "三",   "四",   "五",   "六",   "七",   "八",
                                 "九", "十", "十一", "十二", "十三", "十四", "十五", "十六"};

// Appends only, so sections and keys come out in exactly the order they are written.
class IniWriter {
  public:
    void section(const std::string& name) {
        // The first section opens the text directly; each later one starts with a CRLF, which
        // after the previous key's own CRLF leaves an empty line between sections.
        text_ += (text_.empty() ? "[" : "\r\n[") + name + "]\r\n";
    }
    void key(const std::string& name, const std::string& value) {
        text_ += name + "=" + value + "\r\n";
    }
    void key(const std::string& name, int value) { key(name, std::to_string(value)); }
    // Moves the text out, so it is meant to be called once, after the last key.
    std::string take() { return std::move(text_); }

  private:
    std::string text_;
};

// The first server keeps the configured name; further ones replace a trailing "一" numeral
// (or append one) so that every entry can be chosen by its own name.
std::string ServerName(const std::string& base, int index) {
    if (index == 0) return base;
    std::string stem = base;
    const std::string one = kNumerals[0];
    if (stem.size() >= one.size() && stem.compare(stem.size() - one.size(), one.size(), one) == 0)
        stem.resize(stem.size() - one.size());
    // Index 17 wraps to 17 % 16 = 1 and gets the same suffix as index 1.
    return stem + kNumerals[index % 16];
}

}  // namespace

std::vector<DirconfigReplay> ReplayEntriesFor(const gamelist::GameList& list) {
    std::vector<DirconfigReplay> entries;
    for (const auto& game : list.games) {
        // "\games\ddz\ddz" -> "games\ddz": the folder of the program path, below the hall.
        const size_t last = game.programPath.rfind('\\');
        // A path such as "\ddz" has only its leading separator at 0, so it yields no entry.
        if (last == std::string::npos || last == 0) continue;  // no folder to put a player in
        // For "\games\ddz\ddz" the last separator is at 10 and the first other character at 1, so
        // the substring is 9 characters long.
        const size_t first = game.programPath.find_first_not_of('\\');
        entries.push_back({game.name, game.programPath.substr(first, last - first), 1000 + game.id,
                           kReplayProgramName, 1});
    }
    return entries;
}

std::string BuildDirconfig(const DirconfigParams& p) {
    IniWriter ini;
    ini.section("DIRSERVERCOUNT");
    ini.key("COUNT", p.serverCount);
    // Section numbers count from 0 while the written ids count from 1; a count of 0 or less writes
    // COUNT and no server sections.
    for (int i = 0; i < p.serverCount; ++i) {
        ini.section("DIRSERVER" + std::to_string(i));
        ini.key("name", ServerName(p.serverName, i));
        ini.key("host", p.webBase);
        ini.key("ip", p.host);
        ini.key("port", p.loginPort);
        ini.key("id", i + 1);
        ini.key("chatport", p.chatPort);
    }
    ini.section("LogPic");
    ini.key("0", p.bannerFile);
    ini.section("LogWeb");
    ini.key("0", p.webBase + "/gclient.aspx");
    ini.section("LogUrl1");
    ini.key("0", p.webBase + "/gclient.aspx");
    ini.section("LogUrl2");
    ini.key("0", p.webBase + "/gclient.aspx");
    ini.section("VodWeb");
    ini.key("0", p.webBase + "/vod.html");
    ini.section("XMLINFO");
    // All four entries name the same game list file.
    for (const char* key : {"hall0", "serve", "huodong", "match"}) ini.key(key, p.gameListFile);
    ini.key("bless", p.blessingFile);
    ini.section("FuPan");
    // GameCount equals the number of FuPanGame sections that follow, numbered from 0.
    ini.key("GameCount", static_cast<int>(p.replays.size()));
    for (size_t i = 0; i < p.replays.size(); ++i) {
        const DirconfigReplay& replay = p.replays[i];
        ini.section("FuPanGame" + std::to_string(i));
        ini.key("name", replay.name);
        ini.key("gameDir", replay.gameDir);
        ini.key("typeid", replay.typeId);
        ini.key("exename", replay.exeName);
        ini.key("exeVersion", replay.exeVersion);
    }
    return ini.take();
}

}  // namespace centre
