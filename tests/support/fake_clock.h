#pragma once
// A clock that tests move by hand. It also counts how often it was read, so that a test can
// wait until a link thread has looked at the time (and so made its timed checks) instead of
// sleeping and hoping it did.
#include <atomic>
#include <cstdint>

#include "net/clock.h"

namespace test_support {

class FakeClock final : public net::Clock {
  public:
    explicit FakeClock(int64_t startMs = 0) : now(startMs) {}
    int64_t nowMs() const override {
        reads_.fetch_add(1);
        return now.load();
    }
    // How many times any thread has read the clock so far.
    int reads() const { return reads_.load(); }

    std::atomic<int64_t> now;  // written by the test, read by the link threads

  private:
    mutable std::atomic<int> reads_{0};
};

}  // namespace test_support
