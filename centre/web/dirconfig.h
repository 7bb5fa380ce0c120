#pragma once
// The hall's directory configuration (served as /config/Dirconfig.txt), pointing every
// section at this centre.
#include <string>
#include <vector>

#include "formats/gamelist_format.h"
#include "net/well_known_numbers.h"

namespace centre {

// One game with a replay player ([FuPanGame<i>]).
struct DirconfigReplay {
    std::string name;     // the game's name
    std::string gameDir;  // the folder its installer puts the program in, "\"-separated
    int typeId = 0;       // 1000 + the game number
    std::string exeName;  // the player's file name in that folder
    int exeVersion = 1;
};

// The player every game's installer puts beside the game program.
inline constexpr const char* kReplayProgramName = "dice-replay";

// One entry per game of the list whose program path has a folder, in list order: the game's
// installer puts the game program at its program path and the replay player beside it.
std::vector<DirconfigReplay> ReplayEntriesFor(const gamelist::GameList& list);

struct DirconfigParams {
    std::string serverName;  // name of the first login server; more get a numeral suffix
    int serverCount = 1;
    std::string host;  // address the hall connects to
    int loginPort = net::kDefaultGamePort;
    int chatPort = net::kDefaultChatPort;
    std::string webBase;  // "http://host:port"
    std::string gameListFile = "XMLINIT.CFG";
    std::string blessingFile = "XMLBLESS.CFG";  // [XMLINFO] bless: the blessing catalogue
    std::string bannerFile = "游戏中心.gif";
    std::vector<DirconfigReplay> replays;  // [FuPan]
};

// UTF-8 text with CRLF line ends; the web server sends it as GBK.
std::string BuildDirconfig(const DirconfigParams& params);

}  // namespace centre
