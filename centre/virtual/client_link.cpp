/*
 * Carries one TCP connection through asio callbacks. connect opens the socket, optionally binds it
 * and connects. Once the link is up, it reads 4-byte length words and their payloads in an endless
 * chain and writes outbox_ one frame at a time. Each handler holds shared_from_this(), so the
 * object outlives its pending operations, and each handler checks closed_ first. The flags
 * connecting_, open_, closed_ and closeWhenSent_ decide whether send queues, writes or refuses.
 * fail turns any error into at most one lost callback.
 */
#include "centre/virtual/client_link.h"

#include "centre/core/frame_codec.h"

namespace centre::virt {

ClientLink::ClientLink(asio::io_context& loop, Events events)
    : socket_(loop), events_(std::move(events)) {}

ClientLink::~ClientLink() {
    std::error_code ignored;
    socket_.close(ignored);
}

void ClientLink::connect(const asio::ip::address& server, int port, const asio::ip::address* from) {
    // Connecting is one-shot: a link that is connecting, open or closed ignores further calls, and
    // a closed link cannot be reopened.
    if (closed_ || connecting_ || open_) return;
    std::error_code ec;
    const asio::ip::tcp::endpoint target(server, static_cast<uint16_t>(port));
    socket_.open(target.protocol(), ec);
    // Port 0 fixes only the local address and leaves the local port to the system.
    if (!ec && from) socket_.bind(asio::ip::tcp::endpoint(*from, 0), ec);
    if (ec) {
        // Reported from the loop, never from inside the caller.
        asio::post(socket_.get_executor(), [self = shared_from_this(), ec] { self->fail(ec); });
        return;
    }
    connecting_ = true;
    socket_.async_connect(target, [self = shared_from_this()](std::error_code error) {
        // connecting_ is cleared before the closed_ check so the flags stay consistent even when
        // the link was closed during the connect.
        self->connecting_ = false;
        if (self->closed_) return;
        if (error) return self->fail(error);
        std::error_code ignored;
        self->socket_.set_option(asio::ip::tcp::no_delay(true), ignored);
        self->open_ = true;
        // If closeWhenSent() was asked during the connect with nothing queued, the link closes as
        // soon as it is up, without reading.
        if (self->closeWhenSent_ && self->outbox_.empty()) return self->close();
        self->writeNext();  // anything queued while connecting
        self->readLength();
        if (self->events_.connected) self->events_.connected();
    });
}

bool ClientLink::send(net::Packet& message) {
    // Sends are accepted while connecting; their frames wait in outbox_ until the connect handler
    // starts writing.
    if (closed_ || (!open_ && !connecting_)) return false;
    std::vector<uint8_t> frame = EncodeFrame(message);
    if (frame.empty()) return false;
    outbox_.push_back(std::move(frame));
    // Only the first queued frame starts a write. Later frames wait for the chain in writeNext, so
    // writes never overlap on the socket and frames keep their order.
    if (open_ && outbox_.size() == 1) writeNext();
    return true;
}

void ClientLink::close() {
    if (closed_) return;
    closed_ = true;
    open_ = false;
    // Clearing events_ guarantees that no callback reaches the owner after close.
    events_ = {};
    outbox_.clear();
    std::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
}

void ClientLink::closeWhenSent() {
    if (closed_) return;
    events_ = {};
    closeWhenSent_ = true;
    // An open link with nothing queued closes now. One that is still connecting waits for the
    // connect handler, and one never connected closes at once.
    if (open_ && outbox_.empty()) close();
    if (!open_ && !connecting_) close();
}

void ClientLink::fail(std::error_code ec) {
    if (closed_) return;
    // lost is taken out before close() clears events_, so it can still run once, and the owner
    // already sees a closed link inside it.
    auto lost = std::move(events_.lost);
    close();
    if (lost) lost(ec);
}

void ClientLink::readLength() {
    asio::async_read(
        socket_, asio::buffer(lengthBytes_),
        [self = shared_from_this()](std::error_code ec, size_t) {
            if (self->closed_) return;
            if (ec) return self->fail(ec);
            const LengthWord word = ClassifyLengthWord(self->lengthBytes_.data());
            switch (word.kind) {
                case LengthKind::kKeepAlive:
                    return self->readLength();
                case LengthKind::kFrame:
                    return self->readPayload(word.length);
                case LengthKind::kBad:
                    // The stream cannot be resynchronised.
                    return self->fail(std::make_error_code(std::errc::illegal_byte_sequence));
            }
        });
}

void ClientLink::readPayload(int length) {
    asio::async_read(socket_, asio::buffer(payload_.data(), static_cast<size_t>(length)),
                     [self = shared_from_this(), length](std::error_code ec, size_t) {
                         if (self->closed_) return;
                         if (ec) return self->fail(ec);
                         // A payload too short for a header is dropped, the link stays.
                         if (auto packet = DecodePayload(self->payload_.data(), length))
                             if (self->events_.packet) self->events_.packet(*packet);
                         // The packet callback may have closed the link, so closed_ is checked
                         // again before the next read.
                         if (!self->closed_) self->readLength();
                     });
}

void ClientLink::writeNext() {
    if (!open_ || outbox_.empty()) return;
    asio::async_write(socket_, asio::buffer(outbox_.front()),
                      [self = shared_from_this()](std::error_code ec, size_t) {
                          if (self->closed_) return;
                          if (ec) return self->fail(ec);
                          // The front frame is popped only after its write completes, because the
                          // buffer being written points into it.
                          self->outbox_.pop_front();
                          if (self->closeWhenSent_ && self->outbox_.empty()) return self->close();
                          self->writeNext();
                      });
}

}  // namespace centre::virt
