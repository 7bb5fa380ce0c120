/*
 * Serves one HTTP request per TCP connection on the loop. start arms the head deadline and reads;
 * readHead collects bytes until the empty line; onHeadComplete parses the head, refuses methods
 * other than GET and HEAD, and asks the handler, directly or through a deferred answer; respond
 * builds the response head; writeHeadOfResponse and writeNextPiece send it and any file in pieces;
 * lingerThenClose half-closes and drain discards further input until close. Each pending read or
 * write holds a shared pointer to the connection, while the single deadline timer holds only a
 * weak one and a serial number, so re-arming it makes the earlier wait harmless.
 */
#include "centre/web/http_connection.h"

#include <string_view>

#include "centre/core/log.h"

namespace centre {
namespace {

// A 40000-byte file goes out as pieces of 16384, 16384 and 7232 bytes.
constexpr size_t kPieceBytes = 16384;

// Any status not listed, 500 included, gets the Internal Server Error phrase.
const char* ReasonPhrase(int status) {
    switch (status) {
        case 200:
            return "OK";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 413:
            return "Content Too Large";
        case 429:
            return "Too Many Requests";
        case 431:
            return "Request Header Fields Too Large";
        case 505:
            return "HTTP Version Not Supported";
        default:
            return "Internal Server Error";
    }
}

}  // namespace

HttpConnection::HttpConnection(asio::ip::tcp::socket socket, const Handler& handler,
                               HttpTimeouts timeouts, std::unique_ptr<ConnectionSlot> slot)
    : socket_(std::move(socket)),
      handler_(handler),
      timeouts_(timeouts),
      slot_(std::move(slot)),
      deadline_(socket_.get_executor()) {}

void HttpConnection::start() {
    // Armed once here and not re-armed by each read, so the limit covers the whole head however it
    // is split.
    armDeadline(timeouts_.head);
    readHead();
}

void HttpConnection::armDeadline(std::chrono::milliseconds after) {
    // expires_after cancels the earlier wait, but one that already fired may still be queued
    // without an error; the changed serial makes it return without closing.
    const uint64_t serial = ++deadlineSerial_;
    deadline_.expires_after(after);
    // Weak: a waiting deadline alone does not keep a finished connection alive.
    deadline_.async_wait([weak = weak_from_this(), serial](std::error_code ec) {
        auto self = weak.lock();
        if (ec || !self || self->closed_ || self->deadlineSerial_ != serial) return;
        self->close();
    });
}

void HttpConnection::readHead() {
    socket_.async_read_some(asio::buffer(head_.data() + received_, head_.size() - received_),
                            [self = shared_from_this()](std::error_code ec, size_t n) {
                                if (ec || self->closed_) {
                                    self->close();
                                    return;
                                }
                                // Look for the empty line only where it can newly end.
                                const size_t from = self->received_ >= 3 ? self->received_ - 3 : 0;
                                self->received_ += n;
                                const std::string_view seen(self->head_.data(), self->received_);
                                const size_t end = seen.find("\r\n\r\n", from);
                                if (end != std::string_view::npos) {
                                    self->onHeadComplete(end);
                                } else if (self->received_ == self->head_.size()) {
                                    HttpResponse tooLarge;
                                    tooLarge.status = 431;
                                    tooLarge.body = "request head too large\n";
                                    self->respond(std::move(tooLarge), true);
                                } else {
                                    self->readHead();
                                }
                            });
}

void HttpConnection::onHeadComplete(size_t headLength) {
    // end is where the terminator starts, so the parser gets the head without its final CRLF CRLF,
    // as it requires.
    HeadResult parsed = ParseRequestHead(std::string_view(head_.data(), headLength));
    if (!parsed.request) {
        HttpResponse refusal;
        refusal.status = parsed.status;
        refusal.body = std::string(ReasonPhrase(parsed.status)) + "\n";
        respond(std::move(refusal), true);
        return;
    }
    std::error_code peerError;
    // The lookup can fail if the peer is already gone; the request then has an empty peer.
    const auto peer = socket_.remote_endpoint(peerError);
    if (!peerError) parsed.request->peer = peer.address().to_string();
    const HttpRequest& request = *parsed.request;
    const bool head = request.method == "HEAD";
    // The comparison is case-sensitive, so "get" is refused with 405.
    if (request.method != "GET" && !head) {
        HttpResponse refusal;
        refusal.status = 405;
        refusal.body = "only GET and HEAD\n";
        refusal.extraHeaders["Allow"] = "GET, HEAD";
        respond(std::move(refusal), true);
        return;
    }
    HttpResponse response;
    try {
        response = handler_(request);
    } catch (const std::exception& e) {
        LogWarning(std::string("web request failed: ") + e.what());
        response = HttpResponse{};
        response.status = 500;
        response.body = "internal error\n";
    }
    if (response.deferred) {
        auto start = std::move(response.deferred);
        // This replaces the head deadline, so the handler's outside work and the later write share
        // one write limit.
        armDeadline(timeouts_.write);
        // The answer keeps the connection alive until it is called (or dropped unanswered);
        // the deadline closes the socket meanwhile if the check takes too long.
        start([self = shared_from_this(), sendBody = !head](HttpResponse answer) {
            if (self->closed_) return;
            answer.deferred = nullptr;
            self->respond(std::move(answer), sendBody);
        });
        return;
    }
    LogDebug("web " + request.method + " " + EscapeForLog(request.path) + " -> " +
             std::to_string(response.status));
    // For HEAD the head is built as for GET, Content-Length included, but no body is sent.
    respond(std::move(response), !head);
}

void HttpConnection::respond(HttpResponse response, bool sendBody) {
    // The length is taken even when no body will be sent, so HEAD reports the size GET would send.
    uintmax_t length = response.body.size();
    if (response.file) {
        std::error_code ec;
        file_.open(*response.file, std::ios::binary);
        length = std::filesystem::file_size(*response.file, ec);
        // Either a failed open or a failed size lookup replaces the whole response, status and
        // extra headers included, with a text 404.
        if (!file_ || ec) {
            // Resetting the stream makes the later is_open checks fall back to the text body.
            file_ = std::ifstream();
            response = HttpResponse{};
            response.status = 404;
            response.body = "not found\n";
            length = response.body.size();
        }
    }
    out_ = "HTTP/1.1 " + std::to_string(response.status) + " " + ReasonPhrase(response.status) +
           "\r\nContent-Type: " + response.contentType +
           "\r\nContent-Length: " + std::to_string(length) + "\r\nConnection: close\r\n";
    for (const auto& [name, value] : response.extraHeaders) out_ += name + ": " + value + "\r\n";
    out_ += "\r\n";
    if (sendBody) {
        // A file body is not appended; fileLeft_ tells writeNextPiece how much to stream after the
        // head.
        if (file_.is_open())
            fileLeft_ = length;
        else
            out_ += response.body;
    }
    // A HEAD reply to a file closes the stream so writeNextPiece goes straight to lingering.
    if (!sendBody) file_ = std::ifstream();
    writeHeadOfResponse();
}

void HttpConnection::writeHeadOfResponse() {
    // Re-armed for every write, so the limit applies to each write's progress, not to the response
    // as a whole.
    armDeadline(timeouts_.write);
    asio::async_write(socket_, asio::buffer(out_),
                      [self = shared_from_this()](std::error_code ec, size_t) {
                          if (ec || self->closed_) {
                              self->close();
                              return;
                          }
                          self->writeNextPiece();
                      });
}

void HttpConnection::writeNextPiece() {
    // Text responses have fileLeft_ at 0 and go straight to lingering after the head.
    if (fileLeft_ == 0 || !file_.is_open()) {
        lingerThenClose();
        return;
    }
    piece_.resize(static_cast<size_t>(std::min<uintmax_t>(fileLeft_, kPieceBytes)));
    file_.read(piece_.data(), static_cast<std::streamsize>(piece_.size()));
    if (file_.gcount() != static_cast<std::streamsize>(piece_.size())) {
        close();  // the file shrank under us: the length sent cannot be met
        return;
    }
    fileLeft_ -= piece_.size();
    armDeadline(timeouts_.write);
    asio::async_write(socket_, asio::buffer(piece_),
                      [self = shared_from_this()](std::error_code ec, size_t) {
                          if (ec || self->closed_) {
                              self->close();
                              return;
                          }
                          self->writeNextPiece();
                      });
}

void HttpConnection::lingerThenClose() {
    std::error_code ignored;
    // Shutting down only the send side marks the end of the response while the socket can still
    // read what the client sends.
    socket_.shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
    // This replaces the write deadline, bounding how long draining can go on.
    armDeadline(timeouts_.linger);
    drain();
}

void HttpConnection::drain() {
    // What the client still sends is read into the head buffer and thrown away, until it
    // closes or the linger time runs out.
    socket_.async_read_some(asio::buffer(head_),
                            [self = shared_from_this()](std::error_code ec, size_t) {
                                // The client's own close arrives here as an end-of-file error and
                                // ends the connection.
                                if (ec || self->closed_) {
                                    self->close();
                                    return;
                                }
                                self->drain();
                            });
}

void HttpConnection::close() {
    if (closed_) return;
    closed_ = true;
    // Closing the socket makes pending reads and writes complete with errors; their handlers see
    // closed_ and let go of the connection.
    deadline_.cancel();
    std::error_code ignored;
    socket_.close(ignored);
    file_ = std::ifstream();
    piece_ = {};
    // The slot is given up as soon as the connection closes, not when the last handler releases
    // the object.
    slot_.reset();
}

}  // namespace centre
