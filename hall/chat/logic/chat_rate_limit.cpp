/*
 * Enforces ChatRateLimit's pace by comparing whole clock seconds with the second of the last line
 * that passed.
 */
#include "hall/chat/logic/chat_rate_limit.h"

namespace hall::chat {

bool ChatRateLimit::pass(bool staff) {
    // Truncating to seconds means lines at 10.9 s and 15.0 s count as 5 apart and pass, though
    // only 4.1 s elapsed.
    const int64_t now = clock_.nowMs() / 1000;
    if (!firstLineExempt_ && now - lastSentSeconds_ < kSecondsBetweenLines && !staff) return false;
    firstLineExempt_ = false;
    lastSentSeconds_ = now;
    return true;
}

}  // namespace hall::chat
