#pragma once
// What the web server answers for each path: version and directory files, installers and the
// game list (/downexe/), banner pictures (/logpic/) and the pages.
#include <filesystem>
#include <functional>
#include <string>

#include "centre/web/http_connection.h"
#include "centre/web/http_request.h"
#include "centre/web/pages.h"

namespace centre {

struct WebContent {
    std::string versionLine;   // /config/VersionGH.txt
    std::string dirconfigGbk;  // /config/Dirconfig.txt, already GBK
    std::filesystem::path assetsDir;
    // When not empty, served as /downexe/XMLINIT.CFG in place of the assets' file: the game
    // list with the game servers' bound ports.
    std::string gameListFile;
    PageContext pages;
    // When set, answers every request below /records/ (the players' game records).
    std::function<HttpResponse(const HttpRequest&)> records;
};

HttpResponse RouteWebRequest(const HttpRequest& request, const WebContent& content);

}  // namespace centre
