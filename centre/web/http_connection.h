#pragma once
// One web client on the loop thread: reads one request head within a total time limit and a
// size limit, answers it (a text, or a file sent in small pieces) and closes. One request per
// connection, so a client can hold a connection only as long as these limits allow.
#include <array>
#include <asio.hpp>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "centre/core/connection_limits.h"
#include "centre/web/http_request.h"

namespace centre {

struct HttpResponse {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;                           // unless file is set
    std::optional<std::filesystem::path> file;  // sent from disk in pieces
    std::map<std::string, std::string> extraHeaders;
    // Set when the answer needs work off the loop first (a password check): the connection
    // calls it once with `answer`, which sends the response when called on the loop thread
    // and does nothing once the connection has closed (the write time limit runs meanwhile).
    // `answer` holds the connection until it is called or destroyed.
    using Answer = std::function<void(HttpResponse)>;
    std::function<void(Answer answer)> deferred;
};

struct HttpTimeouts {
    // The whole request head must arrive within this, however it trickles in.
    std::chrono::milliseconds head{10000};
    // A response must make progress at least this often (a client that stops reading).
    std::chrono::milliseconds write{30000};
    // After the answer, unread request bytes are drained for at most this long before the
    // close, so the client reads the answer instead of a reset.
    std::chrono::milliseconds linger{2000};
};

class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
  public:
    using Handler = std::function<HttpResponse(const HttpRequest&)>;

    HttpConnection(asio::ip::tcp::socket socket, const Handler& handler, HttpTimeouts timeouts,
                   std::unique_ptr<ConnectionSlot> slot);
    void start();
    void close();  // safe to call repeatedly
    bool isOpen() const { return !closed_; }

  private:
    void readHead();
    void onHeadComplete(size_t headLength);
    void respond(HttpResponse response, bool sendBody);
    void writeHeadOfResponse();
    void writeNextPiece();
    void lingerThenClose();
    void drain();
    void armDeadline(std::chrono::milliseconds after);

    asio::ip::tcp::socket socket_;
    const Handler& handler_;  // owned by the server, which outlives its connections' handlers
    HttpTimeouts timeouts_;
    std::unique_ptr<ConnectionSlot> slot_;
    asio::steady_timer deadline_;
    std::array<char, kMaxRequestHeadBytes> head_{};
    size_t received_ = 0;
    std::string out_;     // the response head (and a text body)
    std::ifstream file_;  // a file body being sent
    uintmax_t fileLeft_ = 0;
    std::vector<char> piece_;      // one piece of the file on its way
    uint64_t deadlineSerial_ = 0;  // tells a stale deadline from the current one
    bool closed_ = false;
};

}  // namespace centre
