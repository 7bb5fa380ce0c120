/*
 * Runs a cpp-httplib server on a loopback port in a thread of its own, with two GET routes. The
 * first is a held file that sends one block and then waits until release() or shutdown. The second
 * answers from the put() map, or with 404. The constructor binds, then starts listening on the
 * thread. The destructor raises stopping_ before stop(), so that a provider waiting on the held
 * route returns and the thread can be joined. SpinUntil polls a condition while pumping the Qt
 * event loop.
 */
#include "test_http_server.h"

#include <httplib.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <chrono>

TestHttpServer::TestHttpServer() : server_(std::make_unique<httplib::Server>()) {
    // Registered before the general /downexe/ pattern below, which would also match this path.
    server_->Get("/downexe/held.run", [this](const httplib::Request&, httplib::Response& res) {
        res.set_content_provider(
            kHeldSize, "application/octet-stream",
            [this](size_t offset, size_t length, httplib::DataSink& sink) {
                // Blocks from offset 1024 on wait; the first call (offset 0) sends at once.
                if (offset >= 1024) {
                    while (!released_ && !stopping_)
                        std::this_thread::sleep_for(std::chrono::milliseconds(5));
                    // Returning false aborts the response, so shutdown is not held up by a
                    // provider that was never released.
                    if (stopping_) return false;
                }
                // At most 1024 bytes per call, so the first call delivers exactly the 1024 bytes
                // the cancel test waits for.
                const std::string block(std::min<size_t>(length, 1024), 'h');
                return sink.write(block.data(), block.size());
            });
    });
    server_->Get(R"(/downexe/([^/]+))",
                 [this](const httplib::Request& req, httplib::Response& res) {
                     // put() may run on the test thread while this handler runs on the server's
                     // thread.
                     std::lock_guard lock(mutex_);
                     // matches[1] is the segment captured after /downexe/; any name not stored
                     // gets a 404.
                     auto it = files_.find(req.matches[1].str());
                     if (it == files_.end()) {
                         res.status = 404;
                         return;
                     }
                     res.set_content(it->second, "application/octet-stream");
                 });
    // Binding before the thread starts makes port_, and so base(), valid as soon as the
    // constructor returns.
    port_ = server_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_->listen_after_bind(); });
}

TestHttpServer::~TestHttpServer() {
    // Raised before stop() so a held provider leaves its wait loop and lets listen_after_bind
    // return.
    stopping_ = true;
    server_->stop();
    thread_.join();
}

void TestHttpServer::put(const std::string& name, const QByteArray& bytes) {
    std::lock_guard lock(mutex_);
    files_[name] = bytes.toStdString();
}

bool SpinUntil(const std::function<bool()>& condition, int timeoutMs) {
    QElapsedTimer timer;
    timer.start();
    // The condition is tested before the first wait, so one that already holds returns true at
    // once.
    while (!condition()) {
        if (timer.elapsed() > timeoutMs) return false;
        // Lets queued Qt events run between checks, for at most 10 ms, and the 5 ms sleep keeps
        // the loop from spinning the CPU.
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(5);
    }
    return true;
}
