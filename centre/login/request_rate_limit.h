#pragma once
// At most `limit` requests of one kind per client address within a sliding window (say,
// registrations: five a minute). Loop thread only.
#include <chrono>
#include <deque>
#include <functional>
#include <map>
#include <string>

namespace centre {

class RequestRateLimit {
  public:
    using Clock = std::function<std::chrono::steady_clock::time_point()>;

    RequestRateLimit(size_t limit, std::chrono::steady_clock::duration window,
                     Clock clock = std::chrono::steady_clock::now);

    // True, and counted, when the address may make one more request now.
    bool allow(const std::string& address);

  private:
    size_t limit_;
    std::chrono::steady_clock::duration window_;
    Clock clock_;
    std::map<std::string, std::deque<std::chrono::steady_clock::time_point>> recent_;
};

}  // namespace centre
