#pragma once
// The millisecond clock that the links read where the protocol counts time (the heartbeat).
// Tests inject their own clock so that nothing waits for real minutes.
#include <cstdint>

namespace net {

class Clock {
  public:
    virtual ~Clock() = default;
    // Milliseconds on a clock that never goes backwards; only differences are meaningful.
    virtual int64_t nowMs() const = 0;
};

// The process's monotonic clock; lives for the whole process.
Clock& SteadyClock();

}  // namespace net
