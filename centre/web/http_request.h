#pragma once
// A strict reader of an HTTP/1.x request head (request line and header fields). The web
// server serves files and pages by GET, so it reads no bodies: a request that announces one
// above a small size is refused before any of it is read.
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace centre {

// The head, up to and including its empty line, must fit this many bytes (else 431).
inline constexpr size_t kMaxRequestHeadBytes = 8192;
inline constexpr size_t kMaxHeaderFields = 64;  // more fields: 431
// A body announced above this is refused with 413; smaller ones are never read, only
// discarded when the connection closes.
inline constexpr size_t kMaxRequestBodyBytes = 16384;

struct HttpRequest {
    std::string method;                             // as sent, e.g. "GET"
    std::string path;                               // percent-decoded, without the query
    std::multimap<std::string, std::string> query;  // decoded names and values
    std::map<std::string, std::string>
        headers;       // names lower-cased; a repeated name keeps the last
    std::string peer;  // the client's address, set by the connection
};

struct HeadResult {
    std::optional<HttpRequest> request;
    int status = 0;  // the refusal's status when there is no request: 400, 413, 431 or 505
};

// Parses a head without its final CRLF CRLF.
HeadResult ParseRequestHead(std::string_view head);

// Decodes %XX escapes (and "+" as a blank when plusIsBlank); nullopt for a broken escape.
std::optional<std::string> PercentDecode(std::string_view text, bool plusIsBlank);

}  // namespace centre
