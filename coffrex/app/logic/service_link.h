#pragma once
// The service centre's one connection: the service server at the start fields' host and port,
// one receiving and one sending thread, no chat link and no heartbeat. Requests go out only
// while it is connected; a lost link is reported once, on the owner's thread.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "coffrex/app/logic/service_requests.h"
#include "common/logic/thread_poster.h"
#include "net/net_session.h"

namespace coffrex {

class ServiceLink {
  public:
    // `lost` runs on `owner`'s thread when the server closes or resets the connection.
    ServiceLink(QObject* owner, std::function<void()> lost);
    ~ServiceLink();
    ServiceLink(const ServiceLink&) = delete;
    ServiceLink& operator=(const ServiceLink&) = delete;

    struct OpenResult {
        net::LinkResult link = net::LinkResult::kConnectFailed;
        QString refusal;  // the server's text when it refused the service login
    };
    // Connects, opens the service session with the user's account name and login password
    // (the server serves nothing else before it) and starts both threads. Anything but kOk
    // leaves nothing open; a refused login is kLoginFailed with the server's text.
    OpenResult Open(const std::string& host, int port, int32_t userNumber,
                    const std::string& accountName, const std::string& password);
    bool connected() const { return connected_; }
    // Stamps the user number and queues the request with `receiver` as its reply route; a
    // request made while not connected is dropped.
    void Send(net::Packet& request, const std::shared_ptr<net::PacketReceiver>& receiver);
    // Ends both threads and closes the socket.
    void Close();

  private:
    class LostObserver;
    std::unique_ptr<LostObserver> observer_;
    net::NetSession session_;
    bool connected_ = false;  // UI thread only
};

// The sink a page's controller sends through: the link, with the page as reply route.
class LinkRequestSink : public RequestSink {
  public:
    LinkRequestSink(ServiceLink& link, std::shared_ptr<net::PacketReceiver> receiver)
        : link_(link), receiver_(std::move(receiver)) {}
    void Send(net::Packet& request) override { link_.Send(request, receiver_); }

  private:
    ServiceLink& link_;
    std::shared_ptr<net::PacketReceiver> receiver_;
};

}  // namespace coffrex
