#pragma once
// A loopback HTTP server for the download tests:
//   /downexe/<name>  the bytes put() under that name
//   /downexe/held.run  `heldSize` bytes announced, the first 1024 sent, the rest only after
//                      release() (so a test can cancel in the middle of a transfer)
//   anything else    404
#include <QByteArray>
#include <QString>
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace httplib {
class Server;
}

class TestHttpServer {
  public:
    static constexpr size_t kHeldSize = 64 * 1024;
    TestHttpServer();
    ~TestHttpServer();

    void put(const std::string& name, const QByteArray& bytes);
    void release() { released_ = true; }
    QString base() const { return QStringLiteral("http://127.0.0.1:%1").arg(port_); }

  private:
    std::unique_ptr<httplib::Server> server_;
    std::thread thread_;
    int port_ = 0;
    std::atomic<bool> released_{false}, stopping_{false};
    std::mutex mutex_;  // guards files_
    std::map<std::string, std::string> files_;
};

// Runs the event loop until condition holds; false after timeoutMs.
bool SpinUntil(const std::function<bool()>& condition, int timeoutMs = 10000);
