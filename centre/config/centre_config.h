#pragma once
// The centre's settings: built-in defaults, then a configuration file (--config), then the
// command-line flags, each overriding the one before.
#include <filesystem>
#include <string>
#include <vector>

#include "net/well_known_numbers.h"

namespace centre {

// A room holds at most 255 tables of 6 seats; the accounts' range holds 100,000 players.
inline constexpr int kMaxVirtualPlayersPerRoom = 1000;

enum class PasswordCost { kInteractive, kMinimal };

struct CentreConfig {
    std::string bindAddress = "127.0.0.1";
    // Host written into Dirconfig.txt and the web links; empty = the bind address, or
    // 127.0.0.1 when binding every interface.
    std::string publicHost;
    int loginPort = net::kDefaultGamePort;  // 0 = any free port
    int webPort = 8080;
    int chatPort = net::kDefaultChatPort;  // chat server; 0 = any free port
    // Game server n (the server id of its record) listens on gamePortBase + n; 0 = each takes
    // any free port. The served game list carries the ports bound.
    int gamePortBase = 5100;
    std::string serviceHost = "127.0.0.1";
    int servicePort = 6000;
    std::filesystem::path dataDir = "centre-data";
    std::filesystem::path assetsDir = "assets";
    std::string versionLine = "1,70,0,1";
    std::string serverName = "Morvala游戏中心一";  // [DIRSERVER0] name
    int serverCount = 1;                           // [DIRSERVERCOUNT] COUNT
    // Entries per count page including the header entry; the wire buffer holds at most 98.
    int countPageEntries = 98;
    std::string noticeText = "系统公告#欢迎光临Morvala游戏中心！#祝您游戏愉快。";
    std::string noticePath = "/gclient.aspx";  // web page offered with the notice; "NULL" = none
    PasswordCost passwordCost = PasswordCost::kInteractive;
    int verbosity = 0;  // 0 warnings, 1 info, 2 debug
    // Seed the demo and staff accounts (published passwords) even when binding an address
    // other machines can reach; on a loopback address they are always seeded.
    bool demoAccounts = false;
    // Virtual players per room (centre/virtual/), in the first virtualRooms rooms of the
    // served list; 0 = none.
    int virtualPlayers = 0;
    int virtualRooms = 16;

    // Where the table games write each finished game's records and the web server serves them.
    std::filesystem::path recordDir() const { return dataDir / "records"; }

    std::string advertisedHost() const;
    // "http://host:port" for the web port actually bound.
    std::string webBase(int boundWebPort) const;
};

struct ParseResult {
    bool ok = true;
    bool helpShown = false;
    std::string error;
};

// Parses the command line. The settings file (--config, "key = value" lines with the flag
// names as keys) fills only what no flag sets, so flags win wherever they stand.
ParseResult ParseCommandLine(const std::vector<std::string>& args, CentreConfig& config);

std::string UsageText();

}  // namespace centre
