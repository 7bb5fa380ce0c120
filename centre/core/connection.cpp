/*
 * Reads each frame in two steps, a four-byte length word and then the payload. It decodes the
 * packet, hands it to the handler and reads again unless reading is held. A frame timer closes a
 * peer that stops mid-frame, and an idle timer closes one that sends nothing for idleTimeout.
 * Replies queue in outbox_ and are written one at a time. close() is the one teardown path: it
 * stops both timers, shuts the socket, frees the slot and tells the handler.
 */
#include "centre/core/connection.h"

#include <exception>

#include "centre/core/frame_codec.h"
#include "centre/core/log.h"

namespace centre {

Connection::Connection(asio::ip::tcp::socket socket, std::string listenerName, uint64_t id,
                       std::chrono::milliseconds frameTimeout,
                       std::chrono::milliseconds idleTimeout)
    : socket_(std::move(socket)),
      listenerName_(std::move(listenerName)),
      id_(id),
      frameTimer_(socket_.get_executor()),
      frameTimeout_(frameTimeout),
      idleTimer_(socket_.get_executor()),
      idleTimeout_(idleTimeout) {
    // If remote_endpoint fails because the peer is already gone, peer_ and peerHost_ stay empty
    // and peerAddress_ stays zero. A failure to set no_delay is ignored too.
    std::error_code ec;
    auto remote = socket_.remote_endpoint(ec);
    if (!ec) {
        peerHost_ = remote.address().to_string();
        peer_ = peerHost_ + ":" + std::to_string(remote.port());
        if (remote.address().is_v4()) peerAddress_ = remote.address().to_v4().to_uint();
    }
    socket_.set_option(asio::ip::tcp::no_delay(true), ec);
}

Connection::~Connection() = default;

std::string Connection::tag() const {
    return listenerName_ + " #" + std::to_string(id_) + " (" + peer_ + ")";
}

void Connection::start(std::unique_ptr<ConnectionHandler> handler,
                       std::unique_ptr<ConnectionSlot> slot) {
    handler_ = std::move(handler);
    slot_ = std::move(slot);
    LogDebug(tag() + " connected");
    // With a zero idle timeout neither the deadline nor the timer is set, so the connection may
    // stay quiet forever.
    if (idleTimeout_.count() > 0) {
        noteActivity();
        armIdleTimer();
    }
    readLength();
}

void Connection::noteActivity() { idleDeadline_ = std::chrono::steady_clock::now() + idleTimeout_; }

void Connection::armIdleTimer() {
    // One timer for the life of the connection: when it fires before the deadline (which
    // frames keep moving on) it waits again for the rest.
    idleTimer_.expires_at(idleDeadline_);
    idleTimer_.async_wait([weak = weak_from_this()](std::error_code ec) {
        auto self = weak.lock();
        if (ec || !self || self->closed_) return;
        // While reading is held, each firing pushes the deadline a full idleTimeout ahead, so a
        // hold never counts as silence.
        if (self->held_) self->noteActivity();
        // Frames move idleDeadline_ without touching the timer. With a 60 s timeout and a frame at
        // 40 s, the firing at 60 s finds the deadline at 100 s and waits again.
        if (std::chrono::steady_clock::now() < self->idleDeadline_) {
            self->armIdleTimer();
            return;
        }
        LogInfo(self->tag() + " sent nothing for too long; closing");
        self->close();
    });
}

void Connection::stopIdleTimeout() {
    // Zeroing the timeout also turns off every later noteActivity call, since each one outside the
    // timer is guarded by idleTimeout_.count() > 0.
    idleTimeout_ = std::chrono::milliseconds{0};
    idleTimer_.cancel();
}

void Connection::resumeReading() {
    held_ = false;
    // Only a read that readPayload parked is restarted here. If the hold ended before onPacket
    // returned, readPayload goes on reading by itself.
    if (readPending_ && !closed_) {
        readPending_ = false;
        if (idleTimeout_.count() > 0) noteActivity();
        readLength();
    }
}

void Connection::armFrameDeadline() {
    if (frameDeadlineArmed_) return;
    frameDeadlineArmed_ = true;
    frameTimer_.expires_after(frameTimeout_);
    // A weak reference: a waiting deadline alone does not keep a closed connection alive.
    frameTimer_.async_wait([weak = weak_from_this(), serial = frameSerial_](std::error_code ec) {
        auto self = weak.lock();
        // frameSerial_ changes on each disarm, so a wait that completed before its cancel took
        // effect cannot close the connection during a later frame.
        if (ec || !self || self->frameSerial_ != serial || self->closed_) return;
        LogInfo(self->tag() + " stalled in the middle of a frame; closing");
        self->close();
    });
}

void Connection::disarmFrameDeadline() {
    ++frameSerial_;
    frameDeadlineArmed_ = false;
    frameTimer_.cancel();
}

void Connection::readLength() {
    // The completion handler holds a reference, so the connection lives while reading (and
    // while the completion condition, which only runs inside that read, uses `this`).
    asio::async_read(
        socket_, asio::buffer(lengthBytes_),
        [this](std::error_code ec, size_t got) -> size_t {
            // This is the completion condition: it returns the bytes still needed, and zero stops
            // the read. The first byte of a word arms the deadline, so a peer that sends half a
            // length word and stops is closed too.
            if (ec) return 0;
            if (got > 0) armFrameDeadline();
            return lengthBytes_.size() - got;
        },
        [self = shared_from_this()](std::error_code ec, size_t) {
            if (ec) {
                self->close();
                return;
            }
            LengthWord word = ClassifyLengthWord(self->lengthBytes_.data());
            switch (word.kind) {
                // A keep-alive word carries no payload; it clears any deadline and counts as
                // activity.
                case LengthKind::kKeepAlive:
                    self->disarmFrameDeadline();
                    if (self->idleTimeout_.count() > 0) self->noteActivity();
                    self->readLength();
                    break;
                case LengthKind::kFrame:
                    // A word that came in one piece ends the read without asking the condition.
                    self->armFrameDeadline();
                    self->readPayload(word.length);
                    break;
                case LengthKind::kBad:
                    LogInfo(self->tag() + " sent a bad frame length; closing");
                    self->close();
                    break;
            }
        });
}

void Connection::readPayload(int length) {
    asio::async_read(
        socket_, asio::buffer(payload_.data(), static_cast<size_t>(length)),
        [self = shared_from_this(), length](std::error_code ec, size_t) {
            if (ec) {
                self->close();
                return;
            }
            self->disarmFrameDeadline();
            if (self->idleTimeout_.count() > 0) self->noteActivity();
            // A payload too short for a header is dropped without closing, and reading goes on
            // with the next length word.
            if (auto packet = DecodePayload(self->payload_.data(), length)) {
                LogDebug(self->tag() + " received type " + std::to_string(packet->type));
                // A failing handler (say, the data file) ends this connection, not the loop.
                try {
                    if (self->handler_) self->handler_->onPacket(*self, *packet);
                } catch (const std::exception& e) {
                    LogWarning(self->tag() + " type " + std::to_string(packet->type) +
                               " failed: " + e.what());
                    self->close();
                }
            } else {
                LogDebug(self->tag() + " dropped a frame shorter than a header");
            }
            if (self->closed_) return;
            // A hold set during onPacket parks the next read in readPending_ until resumeReading.
            if (self->held_)
                self->readPending_ = true;
            else
                self->readLength();
        });
}

void Connection::send(net::Packet& message) {
    if (closed_ || closing_) return;
    std::vector<uint8_t> frame = EncodeFrame(message);
    if (frame.empty()) {
        LogWarning(tag() + " reply of type " + std::to_string(message.type) +
                   " does not fit a packet; dropped");
        return;
    }
    // The check comes before the push, so no more than kMaxQueuedFrames frames are ever queued.
    if (outbox_.size() >= kMaxQueuedFrames) {
        LogInfo(tag() + " does not read its replies; closing");
        // Closed from the loop, not from inside this send: closing tells the handler, whose
        // announcements to other links (a user leaving a room) could overflow and close those
        // in turn, one inside the other, until the stack runs out.
        closing_ = true;
        asio::post(socket_.get_executor(), [self = shared_from_this()] { self->close(); });
        return;
    }
    outbox_.push_back(std::move(frame));
    // Only a frame landing in an empty queue starts a write. Later frames are picked up by
    // writeNext's completion, which keeps one write in flight.
    if (outbox_.size() == 1) writeNext();
}

void Connection::reply(const net::Packet& request, net::Packet& message) {
    message.routeSlot = request.routeSlot;
    message.sequence = request.sequence;
    send(message);
}

void Connection::writeNext() {
    asio::async_write(socket_, asio::buffer(outbox_.front()),
                      [self = shared_from_this()](std::error_code ec, size_t) {
                          if (ec) {
                              self->close();
                              return;
                          }
                          if (self->closed_) return;
                          // A frame is popped only after its write completes, because asio::buffer
                          // refers to it in place.
                          self->outbox_.pop_front();
                          if (!self->outbox_.empty()) self->writeNext();
                      });
}

void Connection::close() {
    // closed_ is set first, so calls made from onClosed or from the cancelled timers find the
    // connection already closed.
    if (closed_) return;
    closed_ = true;
    frameTimer_.cancel();
    idleTimer_.cancel();
    std::error_code ignored;
    socket_.shutdown(asio::ip::tcp::socket::shutdown_both, ignored);
    socket_.close(ignored);
    LogDebug(tag() + " closed");
    // The slot is released at close rather than at destruction, which can come later while
    // completions still hold the connection.
    slot_.reset();
    if (handler_) handler_->onClosed(*this);
}

}  // namespace centre
