#pragma once
// The login and registration dialogs' synchronous exchange on the session's game socket, and
// their hold on route slot 0, whose packets reach them on the user-interface thread.
#include <QObject>
#include <memory>

#include "hall/app/logic/qt_packet_receiver.h"
#include "hall/login/logic/login_exchange.h"
#include "net/net_session.h"

namespace hall::app {

class NetLoginExchange : public QObject, public login::LoginExchange {
    Q_OBJECT
  public:
    explicit NetLoginExchange(net::NetSession& session, QObject* parent = nullptr);

    void claimSlotZero(const void* owner, login::PacketHandler handler) override;
    void releaseSlotZero(const void* owner) override;
    bool connectGame(const std::string& dottedAddress, int port) override;
    int sendNow(net::Packet& packet, int timeoutMs) override;
    int receiveReply(uint8_t* buf, int timeoutMs) override;
    void closeGame() override;
    void dispatch(const uint8_t* bytes, int n, const std::string& address, int port) override;

  private:
    void handle(std::unique_ptr<net::Packet> packet);

    net::NetSession& session_;
    // The route table holds it weakly; we keep it for as long as we live.
    std::shared_ptr<QtPacketReceiver> receiver_;
    const void* owner_ = nullptr;  // user-interface thread only
    login::PacketHandler handler_;
};

}  // namespace hall::app
