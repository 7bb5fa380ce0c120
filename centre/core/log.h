#pragma once
// Log lines on stderr, filtered by the process's verbosity (0 warnings, 1 info, 2 debug).
#include <string>
#include <string_view>

namespace centre {

enum class LogLevel { kWarning = 0, kInfo = 1, kDebug = 2 };

void SetLogVerbosity(int verbosity);
bool LogEnabled(LogLevel level);
void LogLine(LogLevel level, std::string_view text);

// Client-sent text made safe for one log line: control bytes, 0x7F and backslash become
// \xNN escapes, so a name with a line break cannot forge further lines.
std::string EscapeForLog(std::string_view text);

inline void LogWarning(std::string_view text) { LogLine(LogLevel::kWarning, text); }
inline void LogInfo(std::string_view text) { LogLine(LogLevel::kInfo, text); }
inline void LogDebug(std::string_view text) { LogLine(LogLevel::kDebug, text); }

}  // namespace centre
