/*
 * Writes tagged lines to stderr when their level is within the verbosity, and escapes text sent by
 * clients. The verbosity is atomic and the writes are serialised by a mutex, so more than one
 * thread may log.
 */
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

std::string EscapeForLog(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        // A newline becomes \x0a and a backslash becomes \x5c, so every backslash in the output
        // starts an escape.
        if (c < 0x20 || c == 0x7F || c == '\\') {
            out += "\\x";
            out += kHex[c >> 4];
            out += kHex[c & 0xF];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

void SetLogVerbosity(int verbosity) { gVerbosity.store(verbosity); }

// With verbosity 1, warnings (0) and info (1) pass and debug (2) does not.
bool LogEnabled(LogLevel level) { return static_cast<int>(level) <= gVerbosity.load(); }

void LogLine(LogLevel level, std::string_view text) {
    if (!LogEnabled(level)) return;
    // The tags are indexed by the level's value, so they follow the order of LogLevel.
    static constexpr const char* kTags[] = {"warning", "info", "debug"};
    std::string line = "centre ";
    line += kTags[static_cast<int>(level)];
    line += ": ";
    line += text;
    line += '\n';
    // The line is built before the lock is taken, so only the fwrite waits for other writers.
    std::lock_guard<std::mutex> hold(gWriteLock);  // one writer at a time
    std::fwrite(line.data(), 1, line.size(), stderr);
}

}  // namespace centre
