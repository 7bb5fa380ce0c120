#pragma once
// The web and download server: version and directory files, installers and the game list
// (/downexe/), banner pictures (/logpic/) and the pages. Runs cpp-httplib on its own thread;
// everything it reads is fixed before the thread starts.
#include <atomic>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "centre/web/pages.h"

namespace httplib {
class Server;
}

namespace centre {

struct WebContent {
    std::string versionLine;   // /config/VersionGH.txt
    std::string dirconfigGbk;  // /config/Dirconfig.txt, already GBK
    std::filesystem::path assetsDir;
    PageContext pages;
};

class WebServer {
  public:
    WebServer();
    ~WebServer();  // stops and joins

    // Binds address:port (0 = any free port); returns the bound port, or -1.
    int bind(const std::string& address, int port);
    // Installs the routes over `content` and starts serving on the web thread.
    void serve(WebContent content);
    // Stops serving and joins the thread; safe to call twice or without serve(). Requests in
    // flight get a second to finish; connections still open after that are cut off.
    void stop();

  private:
    void installRoutes();

    std::unique_ptr<httplib::Server> server_;
    int port_ = -1;
    std::atomic<bool> finished_{false};  // set by the web thread when it has served its last
    WebContent content_;                 // written before the thread starts, read-only afterwards
    std::thread thread_;
};

}  // namespace centre
