#pragma once
// The login and registration dialogs' synchronous exchange on the session's game socket, and
// their hold on route slot 0, whose packets reach them on the user-interface thread. Each
// blocking step runs off the user-interface thread while it waits in a local event loop, so
// the dialogs stay alive; the steps and their bytes are those of a plain blocking exchange.
#include <QObject>
#include <atomic>
#include <memory>

#include "hall/app/logic/off_thread_wait.h"
#include "common/logic/qt_packet_receiver.h"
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
    void abandonWait() override;

  private:
    void handle(std::unique_ptr<net::Packet> packet);
    // Closes the socket that an abandoned step left to us, once no step runs any more.
    void settle();

    net::NetSession& session_;
    // The route table holds it weakly; we keep it for as long as we live.
    std::shared_ptr<common::QtPacketReceiver> receiver_;
    const void* owner_ = nullptr;  // user-interface thread only
    login::PacketHandler handler_;
    // Set on the user-interface thread, read by the step thread: the attempt was given up.
    std::atomic<bool> abandoned_{false};
    bool closePending_ = false;  // user-interface thread only
    OffThreadWait wait_;         // last: joins a step still running before the rest goes
};

}  // namespace hall::app
