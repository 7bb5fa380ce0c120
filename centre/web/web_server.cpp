#include "centre/web/web_server.h"

#include <httplib.h>

#include <atomic>
#include <chrono>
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

void NotFound(httplib::Response& res) {
    res.status = 404;
    res.set_content(HtmlDocument("找不到网页", "<p>您要找的网页不存在。</p>\n"),
                    "text/html; charset=utf-8");
}

}  // namespace

WebServer::WebServer() : server_(std::make_unique<httplib::Server>()) {}

WebServer::~WebServer() { stop(); }

int WebServer::bind(const std::string& address, int port) {
    if (port == 0) return server_->bind_to_any_port(address);
    return server_->bind_to_port(address, port) ? port : -1;
}

void WebServer::serve(WebContent content) {
    content_ = std::move(content);
    installRoutes();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    thread_ = std::thread([this, finished] {
        server_->listen_after_bind();
        finished->store(true);
    });
    // stop() only reaches a server that has begun listening: wait for that, so a stop that
    // comes early cannot leave the thread blocked in accept for good.
    while (!server_->is_running() && !finished->load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

void WebServer::stop() {
    server_->stop();
    if (thread_.joinable()) thread_.join();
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
