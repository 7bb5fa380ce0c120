/*
 * Reads an HTTP/1.x request head strictly and turns it into an HttpRequest. ParseRequestHead
 * checks the request line, decodes the path with PercentDecode and the query with ParseQuery,
 * reads each header field, then refuses heads that announce a body it will not take. Every failure
 * returns a HeadResult without a request, carrying 400 unless a more specific 505, 431 or 413 was
 * chosen; success carries status 0.
 */
#include "centre/web/http_request.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace centre {
namespace {

// The token characters of HTTP: letters, digits and the listed symbols, so blanks, colons and
// control bytes fail.
bool IsTokenChar(unsigned char c) {
    return std::isalnum(c) ||
           std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
}

bool IsToken(std::string_view text) {
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) {
        return IsTokenChar(static_cast<unsigned char>(c));
    });
}

std::string_view TrimOws(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Empty pairs, as from "a=1&&b=2" or a trailing "&", are skipped; a name without "=" gets an empty
// value; repeated names are all kept; one broken escape fails the whole query and so the request.
bool ParseQuery(std::string_view text, std::multimap<std::string, std::string>& out) {
    while (!text.empty()) {
        const size_t amp = text.find('&');
        std::string_view pair = text.substr(0, amp);
        text = amp == std::string_view::npos ? std::string_view() : text.substr(amp + 1);
        if (pair.empty()) continue;
        const size_t eq = pair.find('=');
        auto name = PercentDecode(pair.substr(0, eq), true);
        auto value = PercentDecode(
            eq == std::string_view::npos ? std::string_view() : pair.substr(eq + 1), true);
        if (!name || !value) return false;
        out.emplace(std::move(*name), std::move(*value));
    }
    return true;
}

}  // namespace

// Each escape is decoded before the plus check, so "%2B" stays "+" even when plusIsBlank turns a
// literal "+" into a blank; "a%20b" becomes "a b".
std::optional<std::string> PercentDecode(std::string_view text, bool plusIsBlank) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '%') {
            // A "%" needs two characters after it: "%4" at the end, with i 0 and size 2, gives 2
            // >= 2 and fails.
            if (i + 2 >= text.size()) return std::nullopt;
            const int high = HexValue(text[i + 1]), low = HexValue(text[i + 2]);
            if (high < 0 || low < 0) return std::nullopt;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        } else if (c == '+' && plusIsBlank) {
            out += ' ';
        } else {
            out += c;
        }
    }
    return out;
}

HeadResult ParseRequestHead(std::string_view head) {
    HeadResult result;
    // Preset to 400 so every early return below refuses with it unless a line changes it.
    result.status = 400;
    const size_t lineEnd = head.find("\r\n");
    // Without a CRLF the whole head is the request line and there are no header fields.
    std::string_view line = head.substr(0, lineEnd);
    std::string_view rest =
        lineEnd == std::string_view::npos ? std::string_view() : head.substr(lineEnd + 2);

    // Request line: method SP target SP version, single blanks.
    const size_t firstBlank = line.find(' ');
    const size_t lastBlank = line.rfind(' ');
    // One blank only gives equal positions and is refused; extra blanks end up inside the target,
    // where the checks below refuse them, as in "GET  / HTTP/1.1" with target " /".
    if (firstBlank == std::string_view::npos || firstBlank == lastBlank) return result;
    const std::string_view method = line.substr(0, firstBlank);
    const std::string_view target = line.substr(firstBlank + 1, lastBlank - firstBlank - 1);
    const std::string_view version = line.substr(lastBlank + 1);
    // Only targets starting with "/" are taken, so "*" and absolute URLs are refused.
    if (!IsToken(method) || target.empty() || target.front() != '/') return result;
    if (std::any_of(target.begin(), target.end(), [](char c) {
            const auto byte = static_cast<unsigned char>(c);
            return byte <= 0x20 || byte == 0x7F;
        }))
        return result;
    // Any "HTTP/1." minor version is accepted; other "HTTP/" versions get 505 and anything else
    // 400.
    if (!version.starts_with("HTTP/1.")) {
        if (version.starts_with("HTTP/")) result.status = 505;
        return result;
    }

    HttpRequest request;
    request.method = std::string(method);
    const size_t question = target.find('?');
    // The path is decoded without the plus rule; only the query treats "+" as a blank.
    auto path = PercentDecode(target.substr(0, question), false);
    if (!path) return result;
    request.path = std::move(*path);
    if (question != std::string_view::npos &&
        !ParseQuery(target.substr(question + 1), request.query))
        return result;

    size_t fields = 0;
    while (!rest.empty()) {
        const size_t end = rest.find("\r\n");
        std::string_view field = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 2);
        // Counting happens before the field is checked, so the 65th line of any kind gives 431.
        if (++fields > kMaxHeaderFields) {
            result.status = 431;
            return result;
        }
        const size_t colon = field.find(':');
        // No folded lines, no blank before the colon, no control bytes in the value.
        if (colon == std::string_view::npos || !IsToken(field.substr(0, colon))) return result;
        const std::string_view value = TrimOws(field.substr(colon + 1));
        if (std::any_of(value.begin(), value.end(), [](char c) {
                const auto byte = static_cast<unsigned char>(c);
                return (byte < 0x20 && byte != '\t') || byte == 0x7F;
            }))
            return result;
        std::string name(field.substr(0, colon));
        for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        request.headers[name] = std::string(value);
    }

    // Any Transfer-Encoding, whatever its value, is refused.
    if (request.headers.count("transfer-encoding")) {
        result.status = 413;  // a body of unannounced size: never accepted
        return result;
    }
    if (auto found = request.headers.find("content-length"); found != request.headers.end()) {
        const std::string& text = found->second;
        size_t length = 0;
        // from_chars takes only plain digits: "12abc" or "abc" leave end short of the text and
        // give 400, a value too large for size_t gives 413, and so does "20000" as it exceeds
        // kMaxRequestBodyBytes.
        auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), length);
        if (text.empty() || end != text.data() + text.size()) return result;
        if (ec == std::errc::result_out_of_range || length > kMaxRequestBodyBytes) {
            result.status = 413;
            return result;
        }
    }
    result.request = std::move(request);
    // Status 0 alongside a request marks success for the connection.
    result.status = 0;
    return result;
}

}  // namespace centre
