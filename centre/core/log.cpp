#include "centre/core/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>

namespace centre {
namespace {
std::atomic<int> gVerbosity{0};
std::mutex gWriteLock;  // keeps lines of the loop thread and the web thread whole
}  // namespace

void SetLogVerbosity(int verbosity) { gVerbosity.store(verbosity); }

bool LogEnabled(LogLevel level) { return static_cast<int>(level) <= gVerbosity.load(); }

void LogLine(LogLevel level, std::string_view text) {
    if (!LogEnabled(level)) return;
    static constexpr const char* kTags[] = {"warning", "info", "debug"};
    std::string line = "centre ";
    line += kTags[static_cast<int>(level)];
    line += ": ";
    line += text;
    line += '\n';
    std::lock_guard<std::mutex> hold(gWriteLock);  // one writer at a time
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace centre
