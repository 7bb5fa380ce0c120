#pragma once
// A service server on a loopback port for the window tests: it accepts one connection, answers
// the service login, and answers every further request with what the test's handler returns
// (echoing the request's route slot). Requests are kept for the test to inspect.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "net/packet.h"

namespace coffrex_test {

class FakeServiceServer {
  public:
    using Handler = std::function<std::vector<std::unique_ptr<net::Packet>>(const net::Packet&)>;

    explicit FakeServiceServer(Handler handler, bool acceptLogin = true);
    ~FakeServiceServer();  // closes the connection and joins

    int port() const { return port_; }
    std::vector<net::Packet> requests() const;
    // Closes the connection as a failing server would.
    void dropConnection();

  private:
    void run();

    Handler handler_;
    bool acceptLogin_;
    int listener_ = -1;
    std::atomic<int> connection_{-1};
    int port_ = 0;
    std::atomic<bool> stop_{false};
    mutable std::mutex lock_;  // guards requests_
    std::vector<net::Packet> requests_;
    std::thread thread_;
};

}  // namespace coffrex_test
