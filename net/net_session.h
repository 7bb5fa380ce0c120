#pragma once
// The process's connection state: the server address and ports, the game and chat sockets,
// netRunning, the session values the heartbeat carries, the hub and the two links, with the
// operations that start and stop them. Results are LinkResult values; the UI shows the texts.
//
// The start, stop and exchange operations are meant for the UI thread; they are serialised, so
// calling them from elsewhere is safe too, except from a LinkObserver callback.
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

#include "net/clock.h"
#include "net/connection.h"
#include "net/framing.h"
#include "net/messages.h"
#include "net/packet.h"
#include "net/receiver.h"
#include "net/session_hub.h"
#include "net/well_known_numbers.h"

namespace net {

class NetSession {
  public:
    explicit NetSession(const Clock& clock = SteadyClock(), const LinkTiming& timing = {});
    ~NetSession();  // Shutdown()
    NetSession(const NetSession&) = delete;
    NetSession& operator=(const NetSession&) = delete;

    SessionHub& hub() { return hub_; }
    // The observer must outlive the session or be replaced (nullptr) before it goes.
    void SetLinkObserver(LinkObserver* observer) { observer_.store(observer); }
    // On by default; a session whose server expects no heartbeat turns it off.
    void SetHeartbeatEnabled(bool enabled) { heartbeat_.SetEnabled(enabled); }

    // ---- session values ----
    void SetServerAddress(const std::string& dottedAddress);
    std::string ServerAddress() const;
    void SetGamePort(int port) { values_.gamePort.store(port); }
    int GamePort() const { return values_.gamePort.load(); }
    void SetChatPort(int port) { chatPort_.store(port); }
    int ChatPort() const { return chatPort_.load(); }
    void SetUserNumber(int32_t number) { values_.userNumber.store(number); }
    int32_t UserNumber() const { return values_.userNumber.load(); }
    // Current server and room, set on room entry; the heartbeat reports them.
    void SetLocation(int32_t server, int32_t room);

    int NetRunning() const { return netRunning_.load(); }
    SocketHandle GameSocket() const { return gameSocket_.load(); }
    SocketHandle ChatSocket() const { return chatSocket_.load(); }
    bool GameLinkRunning() const;
    bool ChatLinkRunning() const;

    // ---- synchronous exchanges on the game socket (login and registration dialogs) ----
    // Sets the address and game port and connects the game socket (a running game link is
    // stopped first). kConnectFailed leaves the socket closed.
    LinkResult ConnectGame(const std::string& dottedAddress, int port);
    // Sends `request` as it is (its own route slot, normally 0), waits for one reply and
    // dispatches it. kLoginFailed closes the socket; it is also refused (socket left alone)
    // while the game threads run, since they own the socket then. Replies of these exchanges
    // and of StartGameLink are dispatched with no lock held, so the receiver may call back in.
    LinkResult ExchangeOnGame(Packet& request);
    void CloseGameSocket();

    // ---- starting links ----
    // Login path: the game socket is connected and logged in; sets netRunning and starts the
    // game threads on it.
    LinkResult StartGameThreads();
    // Lobby path: `receiver` takes slot 0; connects to the game server, sends the game-server
    // login (type 136, header user number = UserNumber()) and waits for its reply, starts the
    // game threads and dispatches the reply to slot 0 last. A running game link is stopped first.
    LinkResult StartGameLink(std::weak_ptr<PacketReceiver> receiver,
                             const std::string& dottedAddress, int port, ServerAuthBody request);
    // Connects the chat socket to the server address at the chat port and starts the chat
    // threads, which run under the netRunning the game link set. A running chat link is
    // stopped first.
    LinkResult StartChatLink();

    // ---- stopping links ----
    // Ends all four threads, closes both sockets, clears netRunning and both queues.
    void StopAll();
    // Ends the game threads and closes the game socket. netRunning is cleared unless the chat
    // link still runs (it would end silently otherwise).
    void StopGameLink();
    // Ends the chat threads and closes the chat socket; netRunning stays.
    void StopChatLink();
    // On exit: as StopAll, without the grace pause.
    void Shutdown();

  private:
    // Callers hold controlLock_.
    void stopGameLocked();
    void stopChatLocked();
    void closeGameSocketLocked();
    void closeChatSocketLocked();
    LinkResult connectLocked(std::atomic<SocketHandle>& slot, LinkKind link, int port);
    LinkResult startGameThreadsLocked();
    void graceLocked();

    const LinkTiming timing_;
    LinkValues values_;
    std::atomic<int> chatPort_{kDefaultChatPort};
    std::atomic<int> netRunning_{0};
    std::atomic<LinkObserver*> observer_{nullptr};
    // Guards serverAddress_ only (read by any thread, written by the UI thread).
    mutable std::mutex addressLock_;
    std::string serverAddress_;
    // Written only under controlLock_ (descriptors change only while no link thread uses them);
    // atomic so that any thread may read them.
    std::atomic<SocketHandle> gameSocket_{kNoSocket};
    std::atomic<SocketHandle> chatSocket_{kNoSocket};
    SessionHub hub_;
    HeartbeatTimer heartbeat_;  // its last tick lives as long as the session
    // Serialises the start, stop and exchange operations and guards the two links' lifecycle.
    // Never needed by a link thread, so holding it while joining one cannot deadlock.
    mutable std::mutex controlLock_;
    GameConnection game_;
    ChatConnection chat_;
};

}  // namespace net
