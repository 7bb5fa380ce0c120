/*
 * Implements the two text rules: splitting a wire text at its last separator, and reading a
 * leading decimal integer that saturates at the int32 limits instead of wrapping.
 */
#include "net/text_fields.h"

#include <limits>

namespace net {

std::pair<std::string, std::string> SplitAtLast(std::string_view text, char sep) {
    const size_t at = text.rfind(sep);
    // Example: "abc" split at '#' gives {"", "abc"}; "a#b#c" gives {"a#b", "c"}.
    if (at == std::string_view::npos) return {std::string(), std::string(text)};
    return {std::string(text.substr(0, at)), std::string(text.substr(at + 1))};
}

int32_t LeadingInt(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
    int64_t value = 0;
    // The limit is 2147483647, or 2147483648 for a negative number, so "-2147483648" reaches
    // INT32_MIN exactly and the negation below stays in range.
    const int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + (negative ? 1 : 0);
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value >= limit) {  // saturate instead of wrapping
            value = limit;
            break;
        }
    }
    return static_cast<int32_t>(negative ? -value : value);
}

}  // namespace net
