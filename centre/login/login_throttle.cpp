/*
 * Slows repeated failures with two tables of failure records, one keyed by account and one by
 * client address. attemptStarted counts a failure in both tables before the check runs, and
 * succeeded erases both entries. waitBefore returns the larger of the two remaining waits. A
 * record that has been quiet longer than forgetAfter restarts at its next count and is swept once
 * its table grows large.
 */
#include "centre/login/login_throttle.h"

#include <algorithm>

namespace centre {

LoginThrottle::LoginThrottle(Clock clock, Schedule schedule)
    : clock_(std::move(clock)), schedule_(schedule) {}

// With the defaults (3 free, 1 s first, 60 s ceiling): 3 failures wait 0, 4 wait 1 s, 5 wait 2 s,
// 6 wait 4 s, and 10 would reach 64 s but are capped at 60 s. The loop also stops at the ceiling,
// so very large counts do not keep doubling.
LoginThrottle::Duration LoginThrottle::DelayAfter(int failures, const Schedule& schedule) {
    if (failures <= schedule.freeFailures) return Duration::zero();
    Duration delay = schedule.firstDelay;
    for (int extra = failures - schedule.freeFailures - 1; extra > 0 && delay < schedule.maxDelay;
         --extra)
        delay *= 2;
    return std::min(delay, schedule.maxDelay);
}

LoginThrottle::Duration LoginThrottle::waitFor(const Records& records, const std::string& key,
                                               std::chrono::steady_clock::time_point now) const {
    auto found = records.find(key);
    if (found == records.end()) return Duration::zero();
    // The wait is measured from the last counted attempt, not from the first.
    const auto until = found->second.last + DelayAfter(found->second.failures, schedule_);
    return until > now ? until - now : Duration::zero();
}

LoginThrottle::Duration LoginThrottle::waitBefore(const std::string& account,
                                                  const std::string& address) {
    const auto now = clock_();
    return std::max(waitFor(accounts_, account, now), waitFor(addresses_, address, now));
}

void LoginThrottle::count(Records& records, const std::string& key,
                          std::chrono::steady_clock::time_point now) {
    forgetQuiet(records, now);
    Record& record = records[key];
    // After a quiet spell longer than forgetAfter, the next failure counts as the first again.
    if (record.failures > 0 && now - record.last > schedule_.forgetAfter) record.failures = 0;
    ++record.failures;
    record.last = now;
}

void LoginThrottle::forgetQuiet(Records& records, std::chrono::steady_clock::time_point now) {
    // Swept only when the table has grown large, so the cost per attempt stays small.
    if (records.size() < 4096) return;
    std::erase_if(records, [&](const auto& entry) {
        return now - entry.second.last > schedule_.forgetAfter;
    });
}

void LoginThrottle::attemptStarted(const std::string& account, const std::string& address) {
    const auto now = clock_();
    count(accounts_, account, now);
    count(addresses_, address, now);
}

void LoginThrottle::succeeded(const std::string& account, const std::string& address) {
    // Both the account's and the address's records are removed, so the next failure on either
    // starts from one.
    accounts_.erase(account);
    addresses_.erase(address);
}

}  // namespace centre
