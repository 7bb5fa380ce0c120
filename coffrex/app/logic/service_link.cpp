/*
 * Runs the service connection over one NetSession. Open connects, does the service login
 * synchronously with a slot-zero catcher, starts the threads and only then sets connected_. Send
 * stamps and queues requests only while connected_ is set, and Close clears it and stops the
 * session. Lost-link reports reach the owner's thread through the observer.
 */
#include "coffrex/app/logic/service_link.h"

#include "net/service/service_messages.h"
#include "platform/gbk_text.h"

namespace coffrex {

class ServiceLink::LostObserver : public net::LinkObserver {
  public:
    LostObserver(QObject* owner, std::function<void()> lost)
        : poster_(owner), lost_(std::move(lost)) {}
    // Called on the receiving thread: the box and the shut-down happen on the owner's thread.
    void GameLinkLost() override { poster_.post(lost_); }

  private:
    common::ThreadPoster poster_;
    std::function<void()> lost_;
};

ServiceLink::ServiceLink(QObject* owner, std::function<void()> lost)
    : observer_(std::make_unique<LostObserver>(owner, std::move(lost))) {
    // The service server expects no heartbeat.
    session_.SetHeartbeatEnabled(false);
    session_.SetLinkObserver(observer_.get());
}

ServiceLink::~ServiceLink() {
    // The observer is detached before shutting down, so the session holds no pointer to it while
    // the link is torn down.
    session_.SetLinkObserver(nullptr);
    session_.Shutdown();
}

namespace {

// Slot 0 during the service login: the reply is dispatched on the calling thread.
class LoginReplyCatcher : public net::PacketReceiver {
  public:
    void deliverPacket(std::unique_ptr<net::Packet> packet) override { reply = std::move(packet); }
    std::unique_ptr<net::Packet> reply;
};

}  // namespace

ServiceLink::OpenResult ServiceLink::Open(const std::string& host, int port, int32_t userNumber,
                                          const std::string& accountName,
                                          const std::string& password) {
    OpenResult out;
    session_.SetUserNumber(userNumber);
    out.link = session_.ConnectGame(host, port);
    if (out.link != net::LinkResult::kOk) return out;

    auto catcher = std::make_shared<LoginReplyCatcher>();
    // The catcher receives the login reply during ExchangeOnGame. Slot zero is cleared straight
    // afterwards so it does not keep catching later packets.
    session_.hub().SetSlotZero(catcher);
    net::service::ServiceLogin login{userNumber, accountName, password};
    auto request = net::service::ToLayout(login);
    // The request's header is stamped with the user number, as Send does for every later request.
    request.userNumber = userNumber;
    out.link = session_.ExchangeOnGame(request);
    session_.hub().SetSlotZero({});
    if (out.link != net::LinkResult::kOk) {
        out.link = net::LinkResult::kConnectFailed;  // the server went away before answering
        session_.CloseGameSocket();
        return out;
    }
    // A missing reply, or one that does not unpack, falls back to a default-constructed reply,
    // which must still equal kLoginAccepted to pass.
    const auto reply = catcher->reply
                           ? net::UnpackAs<net::service::ServiceLoginReplyMsg>(*catcher->reply)
                           : std::nullopt;
    const net::service::ServiceLoginReply result =
        reply ? net::service::FromLayout(*reply) : net::service::ServiceLoginReply{};
    if (result.result != net::service::kLoginAccepted) {
        out.link = net::LinkResult::kLoginFailed;
        out.refusal = FromGbk(result.text);
        session_.CloseGameSocket();
        return out;
    }

    out.link = session_.StartGameThreads();
    if (out.link != net::LinkResult::kOk) {
        // StopAll is used here rather than CloseGameSocket, so whatever was started goes down with
        // the socket.
        session_.StopAll();
        return out;
    }
    // The flag is set only after every step succeeded, so requests sent earlier are dropped.
    connected_ = true;
    return out;
}

void ServiceLink::Send(net::Packet& request, const std::shared_ptr<net::PacketReceiver>& receiver) {
    // A dropped request never reaches its receiver, so no reply comes back for it.
    if (!connected_) return;
    request.userNumber = session_.UserNumber();
    session_.hub().Enqueue(request, receiver);
}

void ServiceLink::Close() {
    connected_ = false;
    session_.StopAll();
}

}  // namespace coffrex
