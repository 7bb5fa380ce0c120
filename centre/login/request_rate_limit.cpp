#include "centre/login/request_rate_limit.h"

namespace centre {

RequestRateLimit::RequestRateLimit(size_t limit, std::chrono::steady_clock::duration window,
                                   Clock clock)
    : limit_(limit), window_(window), clock_(std::move(clock)) {}

bool RequestRateLimit::allow(const std::string& address) {
    const auto now = clock_();
    // Addresses whose requests have all aged out are dropped once the table is large.
    if (recent_.size() >= 4096)
        std::erase_if(recent_, [&](const auto& e) {
            return e.second.empty() || now - e.second.back() >= window_;
        });
    auto& times = recent_[address];
    while (!times.empty() && now - times.front() >= window_) times.pop_front();
    if (times.size() >= limit_) return false;
    times.push_back(now);
    return true;
}

}  // namespace centre
