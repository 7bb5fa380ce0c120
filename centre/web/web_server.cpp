#include "centre/web/web_server.h"

#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "centre/core/log.h"
#include "centre/web/static_files.h"

namespace centre {
namespace {

void SendFile(const std::filesystem::path& file, httplib::Response& res) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (ec) {
        res.status = 404;
        return;
    }
    auto stream = std::make_shared<std::ifstream>(file, std::ios::binary);
    if (!*stream) {
        res.status = 404;
        return;
    }
    // The provider owns the open file until the response has been written.
    res.set_content_provider(static_cast<size_t>(size), ContentTypeFor(file),
                             [stream](size_t offset, size_t length, httplib::DataSink& sink) {
                                 char buffer[16384];
                                 stream->seekg(static_cast<std::streamoff>(offset));
                                 const auto chunk =
                                     static_cast<std::streamsize>(std::min(length, sizeof buffer));
                                 stream->read(buffer, chunk);
                                 const auto got = stream->gcount();
                                 if (got <= 0) return false;
                                 return sink.write(buffer, static_cast<size_t>(got));
                             });
}

// Shuts down (without closing: the web thread still owns the descriptors) every accepted
// connection on the given local port. A client that sends its request a byte at a time would
// otherwise keep its worker, and so the centre's exit, waiting for as long as it likes.
void ShutDownConnectionsOnPort(int port) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd", ec)) {
        const int fd = std::atoi(entry.path().filename().c_str());
        sockaddr_storage local{};
        socklen_t size = sizeof local;
        if (getsockname(fd, reinterpret_cast<sockaddr*>(&local), &size) != 0) continue;
        int localPort = -1;
        if (local.ss_family == AF_INET)
            localPort = ntohs(reinterpret_cast<const sockaddr_in&>(local).sin_port);
        else if (local.ss_family == AF_INET6)
            localPort = ntohs(reinterpret_cast<const sockaddr_in6&>(local).sin6_port);
        int listening = 1;
        socklen_t flagSize = sizeof listening;
        if (localPort != port ||
            getsockopt(fd, SOL_SOCKET, SO_ACCEPTCONN, &listening, &flagSize) != 0 || listening)
            continue;
        shutdown(fd, SHUT_RDWR);
    }
}

void NotFound(httplib::Response& res) {
    res.status = 404;
    res.set_content(HtmlDocument("找不到网页", "<p>您要找的网页不存在。</p>\n"),
                    "text/html; charset=utf-8");
}

}  // namespace

WebServer::WebServer() : server_(std::make_unique<httplib::Server>()) {}

WebServer::~WebServer() { stop(); }

int WebServer::bind(const std::string& address, int port) {
    if (port == 0)
        port_ = server_->bind_to_any_port(address);
    else
        port_ = server_->bind_to_port(address, port) ? port : -1;
    return port_;
}

void WebServer::serve(WebContent content) {
    content_ = std::move(content);
    installRoutes();
    finished_ = false;
    thread_ = std::thread([this] {
        server_->listen_after_bind();  // returns once every worker has finished
        finished_.store(true);
    });
    // stop() only reaches a server that has begun listening: wait for that, so a stop that
    // comes early cannot leave the thread blocked in accept for good.
    while (!server_->is_running() && !finished_.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void WebServer::stop() {
    server_->stop();
    if (!thread_.joinable()) return;
    for (int waited = 0; waited < 100 && !finished_.load(); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!finished_.load() && port_ > 0) ShutDownConnectionsOnPort(port_);
    thread_.join();
}

void WebServer::installRoutes() {
    auto& s = *server_;
    s.Get("/config/VersionGH.txt", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(content_.versionLine + "\r\n", "text/plain");
    });
    s.Get("/config/Dirconfig.txt", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content(content_.dirconfigGbk, "text/plain; charset=GBK");
    });
    for (const char* folder : {"downexe", "logpic"}) {
        const std::string pattern = "/" + std::string(folder) + "/(.+)";
        const std::filesystem::path dir = content_.assetsDir / folder;
        s.Get(pattern, [dir](const httplib::Request& req, httplib::Response& res) {
            if (auto file = FindAssetFile(dir, req.matches[1].str())) {
                SendFile(*file, res);
            } else {
                NotFound(res);
            }
        });
    }
    s.Get("/.*", [this](const httplib::Request& req, httplib::Response& res) {
        if (auto page = RenderPage(req.path, req.params, content_.pages)) {
            res.set_content(*page, "text/html; charset=utf-8");
        } else {
            NotFound(res);
        }
    });
    s.set_logger([](const httplib::Request& req, const httplib::Response& res) {
        LogDebug("web " + req.method + " " + req.path + " -> " + std::to_string(res.status));
    });
}

}  // namespace centre
