/*
 * Runs a one-connection service server on a background thread started by the constructor. The
 * thread waits for a client, then reads and deciphers request frames, stores each one under lock_
 * for requests(), answers the login itself and hands every other request to the test's handler.
 * The destructor sets stop_ and shuts the connection down so the thread's loops end before it is
 * joined.
 */
#include "tests/coffrex/fake_service_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "net/exchange.h"
#include "net/service/service_messages.h"

namespace coffrex_test {

FakeServiceServer::FakeServiceServer(Handler handler, bool acceptLogin)
    : handler_(std::move(handler)), acceptLogin_(acceptLogin) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    ::listen(listener_, 4);
    socklen_t len = sizeof addr;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
    port_ = ntohs(addr.sin_port);
    thread_ = std::thread([this] { run(); });
}

FakeServiceServer::~FakeServiceServer() {
    stop_ = true;
    dropConnection();
    thread_.join();
    ::close(listener_);
}

void FakeServiceServer::dropConnection() {
    const int fd = connection_.load();
    if (fd >= 0) ::shutdown(fd, SHUT_RDWR);
}

std::vector<net::Packet> FakeServiceServer::requests() const {
    std::lock_guard guard(lock_);  // requests_
    return requests_;
}

void FakeServiceServer::run() {
    pollfd p{listener_, POLLIN, 0};
    // Polling in 100 ms steps lets a destructor that runs before any client connects still stop
    // the thread.
    while (!stop_ && ::poll(&p, 1, 100) == 0) {
    }
    if (stop_) return;
    int fd = ::accept(listener_, nullptr, nullptr);
    connection_ = fd;
    uint8_t buffer[net::kWireSize];
    while (!stop_) {
        const int n = net::ReceiveReplyFrame(fd, buffer, 200);
        if (n == net::kStatusTimeout) continue;
        // A timeout only rechecks stop_; zero or an error, as after dropConnection's shutdown,
        // ends the session.
        if (n <= 0) break;
        net::Packet request;
        std::memcpy(request.wire, buffer, size_t(n));
        request.length = n;
        request.decipher();
        if (!request.unpackHeader()) continue;
        {
            std::lock_guard guard(lock_);  // requests_
            requests_.push_back(request);
        }
        std::vector<std::unique_ptr<net::Packet>> replies;
        if (request.type == net::service::msg::kServiceLogin) {
            net::service::ServiceLoginReply reply;
            reply.result =
                acceptLogin_ ? net::service::kLoginAccepted : net::service::kLoginRefused;
            reply.text = acceptLogin_ ? "" : "refused";
            replies.push_back(std::make_unique<net::service::ServiceLoginReplyMsg>(
                net::service::ToLayout(reply)));
        } else {
            replies = handler_(request);
        }
        for (auto& reply : replies) {
            // Each reply copies the request's route slot and user number, whatever the handler set
            // in them.
            reply->routeSlot = request.routeSlot;
            reply->userNumber = request.userNumber;
            net::SendPacketNow(fd, *reply, 2000);
        }
    }
    connection_ = -1;
    ::close(fd);
}

}  // namespace coffrex_test
