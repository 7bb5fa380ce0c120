/*
 * Counts open connections per address and in total. admit hands out a ConnectionSlot whose
 * destructor gives the place back through release. Refusals go through RefusalLog, which writes at
 * most one line per address per kInterval and counts the rest. The file also raises the open-file
 * limit and turns it into a connection cap.
 */
#include "centre/core/connection_limits.h"

#include <sys/resource.h>

#include <algorithm>

#include "centre/core/log.h"

namespace centre {

RefusalLog::RefusalLog(Clock clock) : clock_(std::move(clock)) {}

bool RefusalLog::refused(const std::string& address, const std::string& what) {
    const auto now = clock_();
    // Forget quiet addresses now and then so the table cannot grow without end.
    if (entries_.size() > 4096)
        std::erase_if(entries_,
                      [&](const auto& e) { return now - e.second.lastWritten > kInterval; });
    auto found = entries_.find(address);
    // Within kInterval of the last line written, a refusal is only counted. The next line after
    // the interval reports that count.
    if (found != entries_.end() && now - found->second.lastWritten < kInterval) {
        ++found->second.unwritten;
        return false;
    }
    const size_t earlier = found == entries_.end() ? 0 : found->second.unwritten;
    std::string line = what + " from " + EscapeForLog(address);
    if (earlier > 0) line += " (" + std::to_string(earlier) + " more refused in the last minute)";
    LogWarning(line);
    entries_[address] = Entry{now, 0};
    return true;
}

ConnectionSlot::ConnectionSlot(ConnectionLimits& limits, std::string address)
    : limits_(limits), address_(std::move(address)) {}

ConnectionSlot::~ConnectionSlot() { limits_.release(address_); }

ConnectionLimits::ConnectionLimits(ConnectionLimitSettings settings, RefusalLog::Clock clock)
    : settings_(settings), refusals_(std::move(clock)) {}

size_t ConnectionLimits::openFrom(const std::string& address) const {
    auto found = perAddress_.find(address);
    return found == perAddress_.end() ? 0 : found->second;
}

std::unique_ptr<ConnectionSlot> ConnectionLimits::admit(const std::string& address,
                                                        const std::string& listener) {
    const size_t mine = openFrom(address);
    // The last reserve places are kept for addresses with fewer than reservePerAddress connections
    // open. With total 1000 and reserve 100, reserveStart is 900; at 900 open, an address that
    // already holds reservePerAddress connections is refused.
    const size_t reserveStart =
        settings_.total > settings_.reserve ? settings_.total - settings_.reserve : 0;
    const char* reason = nullptr;
    if (mine >= settings_.perAddress)
        reason = "too many connections";
    else if (open_ >= settings_.total)
        reason = "connection limit reached";
    else if (open_ >= reserveStart && mine >= settings_.reservePerAddress)
        reason = "connection limit nearly reached";
    if (reason) {
        refusals_.refused(address, listener + " refused a connection: " + reason);
        return nullptr;
    }
    ++perAddress_[address];
    ++open_;
    return std::make_unique<ConnectionSlot>(*this, address);
}

void ConnectionLimits::release(const std::string& address) {
    auto found = perAddress_.find(address);
    if (found == perAddress_.end()) return;
    // An address leaves the map when its count reaches zero, so perAddress_ holds only addresses
    // with open connections.
    if (--found->second == 0) perAddress_.erase(found);
    --open_;
}

size_t RaiseOpenFileLimit() {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0) return 1024;
    if (limit.rlim_cur < limit.rlim_max) {
        rlimit raised = limit;
        raised.rlim_cur = limit.rlim_max;
        if (setrlimit(RLIMIT_NOFILE, &raised) == 0) limit = raised;
    }
    // An unlimited limit is reported as 2^20, that is 1,048,576.
    return limit.rlim_cur == RLIM_INFINITY ? static_cast<size_t>(1) << 20
                                           : static_cast<size_t>(limit.rlim_cur);
}

size_t ConnectionCapForFileLimit(size_t fileLimit, size_t ceiling) {
    constexpr size_t kOwnDescriptors = 64;
    // A limit of 1024 gives 960 usable. At 128 or below half is used, so 100 gives 50. The result
    // is then clamped to between 1 and ceiling.
    const size_t usable =
        fileLimit > 2 * kOwnDescriptors ? fileLimit - kOwnDescriptors : fileLimit / 2;
    return std::max<size_t>(1, std::min(usable, ceiling));
}

}  // namespace centre
