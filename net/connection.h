#pragma once
// One link to a server: a receiving thread that hands every frame to the hub, and a sending
// thread that drains the link's queue one packet per pace. The game link's receiving thread
// also sends the heartbeat. Links end when netRunning is cleared or the link is stopped; a
// lost link is reported once, to the LinkObserver, by the thread that saw it.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <stop_token>
#include <string>
#include <thread>

#include "net/clock.h"
#include "net/framing.h"
#include "net/session_hub.h"
#include "net/well_known_numbers.h"

namespace net {

enum class LinkResult {
    kOk,
    kNotConnected,         // no socket to run the threads on
    kConnectFailed,        // the server could not be reached
    kLoginFailed,          // the synchronous login got no usable reply
    kReceiveThreadFailed,  // the receiving thread could not be started
    kSendThreadFailed,     // the sending thread could not be started
};

struct LinkTiming {
    std::chrono::milliseconds pace{50};  // after each sent packet and each dispatched frame
    int ioTimeoutMs = 30000;             // each send and receive call of the threads
    int replyTimeoutMs = 10000;          // the reply of a synchronous login exchange
    int connectTimeoutMs = 10000;        // a server that never completes the connection
};

// Told when a running link breaks (not when it is stopped). Called on the network thread that
// saw the loss, with no lock held; it must return promptly (post to the UI thread) and must not
// call the session's start or stop operations itself.
class LinkObserver {
  public:
    virtual ~LinkObserver() = default;
    // The hall shows its lost-link box first, then tears the links down.
    virtual void GameLinkLost() {}
    virtual void ChatLinkLost() {}
};

// What the heartbeat carries. The UI thread writes these; the game receiving thread reads them.
struct LinkValues {
    std::atomic<int32_t> userNumber{kGuestUserNumber};  // until a login reply gives the real one
    std::atomic<int32_t> serverNumber{0};
    std::atomic<int32_t> roomNumber{0};
    std::atomic<int32_t> gamePort{kDefaultGamePort};
};

// Queues a heartbeat (type 82, route slot 0) at most once per period. The last tick lives as
// long as this object (the whole process in the hall), so the first check sends at once and a
// link started again within a minute of the last heartbeat waits for the rest of that minute.
class HeartbeatTimer {
  public:
    static constexpr int64_t kPeriodMs = 60000;

    HeartbeatTimer(const Clock& clock, SessionHub& hub, const LinkValues& values);
    // Returns true when a heartbeat was queued.
    bool Tick();
    // The service centre's link sends none.
    void SetEnabled(bool enabled) { enabled_.store(enabled); }

  private:
    static constexpr int64_t kNever = INT64_MIN;
    const Clock& clock_;
    SessionHub& hub_;
    const LinkValues& values_;
    std::atomic<int64_t> lastMs_{kNever};  // read and written by one game thread at a time
    std::atomic<bool> enabled_{true};
};

class Connection {
  public:
    Connection(LinkKind kind, SessionHub& hub, const std::atomic<int>& netRunning,
               const LinkTiming& timing);
    virtual ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Starts the receiving thread, then the sending thread, on a connected socket. The socket
    // stays the caller's, who closes it after Stop(). A connection still running is stopped
    // first. Frames are dispatched with this address text and port. On a thread failure
    // nothing is left running.
    LinkResult Start(SocketHandle socket, const std::string& address, int port);
    // Ends both threads: asks them to stop, shuts the socket down to wake blocked calls and
    // joins. Afterwards no thread of this link touches anything. Safe to repeat.
    void Stop();
    // True while threads are held (between Start and Stop, even if they ended after a loss).
    bool Running() const { return receiver_.joinable() || sender_.joinable(); }

  protected:
    // Derived destructors call Stop() first, so these are never called on a half-destroyed
    // object.
    virtual void beforePeek() {}
    virtual void reportLost() = 0;
    // Game link: a send time-out ends the sending thread and leaves the packet queued.
    virtual bool endSendingOnTimeout() const = 0;

  private:
    void receiveLoop(std::stop_token stop);
    void sendLoop(std::stop_token stop);
    bool keepGoing(const std::stop_token& stop) const;
    void pause(const std::stop_token& stop);
    void linkLost(const std::stop_token& stop);

    const LinkKind kind_;
    SessionHub& hub_;
    const std::atomic<int>& netRunning_;
    const LinkTiming timing_;
    // Set before the threads start and cleared after they are joined, so the threads read them
    // without a lock.
    SocketHandle socket_ = kNoSocket;
    std::string address_;
    int port_ = 0;
    // Only for the pause between rounds, which a stop request cuts short.
    std::mutex pauseLock_;
    std::condition_variable_any pauseWake_;
    std::jthread receiver_;
    std::jthread sender_;
};

class GameConnection final : public Connection {
  public:
    GameConnection(SessionHub& hub, const std::atomic<int>& netRunning, const LinkTiming& timing,
                   HeartbeatTimer& heartbeat, const std::atomic<LinkObserver*>& observer);
    ~GameConnection() override;

  private:
    void beforePeek() override;
    void reportLost() override;
    bool endSendingOnTimeout() const override { return true; }

    HeartbeatTimer& heartbeat_;
    const std::atomic<LinkObserver*>& observer_;
};

class ChatConnection final : public Connection {
  public:
    ChatConnection(SessionHub& hub, const std::atomic<int>& netRunning, const LinkTiming& timing,
                   const std::atomic<LinkObserver*>& observer);
    ~ChatConnection() override;

  private:
    void reportLost() override;
    bool endSendingOnTimeout() const override { return false; }

    const std::atomic<LinkObserver*>& observer_;
};

}  // namespace net
