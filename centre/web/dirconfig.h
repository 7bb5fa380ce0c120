#pragma once
// The hall's directory configuration (served as /config/Dirconfig.txt), pointing every
// section at this centre.
#include <string>

#include "net/well_known_numbers.h"

namespace centre {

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
};

// UTF-8 text with CRLF line ends; the web server sends it as GBK.
std::string BuildDirconfig(const DirconfigParams& params);

}  // namespace centre
