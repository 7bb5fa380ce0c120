#pragma once
// The room chat's pace: one line per 5 seconds for everybody but staff, counted in whole
// seconds, with the first line after start-up exempt. One state for the whole process, so the
// window spans rooms.
#include <cstdint>

#include "net/clock.h"

namespace hall::chat {

class ChatRateLimit {
  public:
    static constexpr int64_t kSecondsBetweenLines = 5;

    explicit ChatRateLimit(const net::Clock& clock) : clock_(clock) {}

    // True when a line may go now. Staff always pass. Every line that passes ends the
    // first-line exemption and starts the next window.
    bool pass(bool staff);

  private:
    const net::Clock& clock_;
    bool firstLineExempt_ = true;
    int64_t lastSentSeconds_ = 0;
};

}  // namespace hall::chat
