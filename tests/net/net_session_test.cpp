// Starting and stopping links against loopback servers: the login and lobby paths, the chat
// link, failures, loss reports and what a stop leaves behind.
#include "net/net_session.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <condition_variable>
#include <cstring>
#include <deque>
#include <filesystem>
#include <functional>
#include <future>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "tests/net/net_test_support.h"

namespace net {
namespace {

using namespace testing_support;

using namespace std::chrono_literals;

class FakeClock : public Clock {
  public:
    int64_t nowMs() const override { return now.load(); }
    std::atomic<int64_t> now{5'000'000};
};

class RecordingReceiver : public PacketReceiver {
  public:
    void deliverPacket(std::unique_ptr<Packet> packet) override {
        std::lock_guard lock(mutex_);  // types_
        types_.push_back(packet->type);
    }
    std::vector<int32_t> types() {
        std::lock_guard lock(mutex_);
        return types_;
    }

  private:
    std::mutex mutex_;
    std::vector<int32_t> types_;
};

// Stands in for the UI thread's event queue: the network thread posts, the test thread handles.
class PostingObserver : public LinkObserver {
  public:
    void GameLinkLost() override { post("game"); }
    void ChatLinkLost() override { post("chat"); }
    std::optional<std::string> next(std::chrono::milliseconds limit = 5s) {
        std::unique_lock lock(mutex_);  // events_
        if (!posted_.wait_for(lock, limit, [&] { return !events_.empty(); })) return std::nullopt;
        std::string event = events_.front();
        events_.pop_front();
        return event;
    }
    size_t pending() {
        std::lock_guard lock(mutex_);
        return events_.size();
    }

  private:
    void post(const char* event) {
        std::lock_guard lock(mutex_);  // events_
        events_.push_back(event);
        posted_.notify_one();
    }
    std::mutex mutex_;
    std::condition_variable posted_;
    std::deque<std::string> events_;
};

// Threads of this process. The first thread a process makes may bring helper threads of the
// runtime (a sanitizer's) with it, so one is made and joined before anything is counted.
int ThreadCount() {
    static const bool warmedUp = [] {
        std::thread([] {}).join();
        return true;
    }();
    (void)warmedUp;
    int count = 0;
    for ([[maybe_unused]] const auto& entry :
         std::filesystem::directory_iterator("/proc/self/task")) {
        ++count;
    }
    return count;
}

// A joined thread's entry leaves /proc/self/task a moment after the join returns (the kernel
// wakes the joiner before it reaps the thread), so a count is given a little time to settle.
bool ThreadCountSettlesAt(int expected) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (ThreadCount() != expected) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Reads frames until one of `type` arrives (heartbeats may come first).
std::optional<Packet> ReadPacketOfType(int fd, int32_t type) {
    for (int i = 0; i < 10; ++i) {
        auto packet = ReadPacket(fd);
        if (!packet || packet->type == type) return packet;
    }
    return std::nullopt;
}

void WriteReply(int fd, int32_t type, uint8_t slot) {
    Packet reply;
    reply.type = type;
    reply.routeSlot = slot;
    reply.packHeader();
    reply.encipher();
    int err = 0;
    SendFrame(fd, reply.wire, reply.length, 1000, &err);
}

// A loopback listener on a free port.
class FakeServer {
  public:
    FakeServer() {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(listener_, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        listen(listener_, 4);
        socklen_t len = sizeof addr;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&addr), &len);
        port_ = ntohs(addr.sin_port);
    }
    ~FakeServer() {
        for (int fd : accepted_) close(fd);
        close(listener_);
    }
    int port() const { return port_; }
    int accept(int timeoutMs = 5000) {
        pollfd p{listener_, POLLIN, 0};
        if (poll(&p, 1, timeoutMs) != 1) return -1;
        const int fd = ::accept(listener_, nullptr, nullptr);
        accepted_.push_back(fd);
        return fd;
    }

  private:
    int listener_ = -1;
    int port_ = 0;
    std::vector<int> accepted_;
};

// A port on which nothing listens.
int ClosedPort() {
    FakeServer gone;
    return gone.port();
}

ServerAuthBody Credentials() {
    ServerAuthBody auth;
    auth.clientKind = 1;
    auth.accountName = "12345";
    auth.password = " pw ";
    return auth;
}

class NetSessionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        session.SetLinkObserver(&observer);
        session.SetUserNumber(900123);
    }
    void TearDown() override { session.Shutdown(); }

    // Runs the lobby path against `server`, which answers the game-server login with 137.
    LinkResult enterGameServer(FakeServer& server, std::shared_ptr<RecordingReceiver> lobby,
                               int* serverSide, std::optional<Packet>* request = nullptr) {
        std::thread serverThread([&] {
            *serverSide = server.accept();
            auto got = ReadPacket(*serverSide);
            if (request) *request = got;
            if (got) WriteReply(*serverSide, 137, 0);
        });
        const LinkResult result =
            session.StartGameLink(lobby, "127.0.0.1", server.port(), Credentials());
        serverThread.join();
        return result;
    }

    void expectAllStopped() {
        EXPECT_FALSE(session.GameLinkRunning());
        EXPECT_FALSE(session.ChatLinkRunning());
        EXPECT_EQ(session.GameSocket(), kNoSocket);
        EXPECT_EQ(session.ChatSocket(), kNoSocket);
        EXPECT_EQ(session.NetRunning(), 0);
        // The queue lock is free: a request from another thread gets through at once.
        auto enqueued = std::async(std::launch::async, [&] {
            IntBody request;
            request.type = 41;
            return session.hub().Enqueue(request, nullptr);
        });
        ASSERT_EQ(enqueued.wait_for(5s), std::future_status::ready);
        EXPECT_EQ(enqueued.get(), 1);
    }

    FakeClock clock;
    PostingObserver observer;
    NetSession session{clock, LinkTiming{1ms, 100, 3000}};
};

TEST_F(NetSessionTest, LobbyPathLogsInStartsThreadsAndDeliversReplyToSlotZero) {
    FakeServer server;
    auto lobby = std::make_shared<RecordingReceiver>();
    session.SetLocation(12, 3);
    const int threadsBefore = ThreadCount();
    int serverSide = -1;
    std::optional<Packet> request;

    ASSERT_EQ(enterGameServer(server, lobby, &serverSide, &request), LinkResult::kOk);
    ASSERT_TRUE(request);
    EXPECT_EQ(request->type, 136);
    EXPECT_EQ(request->userNumber, 900123);
    EXPECT_EQ(request->routeSlot, 0);
    ServerAuthBody body;
    body.copyReceived(*request);
    ASSERT_TRUE(body.unpackHeader());
    EXPECT_EQ(body.clientKind, 1);
    EXPECT_EQ(body.accountName, "12345");
    EXPECT_EQ(body.password, " pw ");

    EXPECT_EQ(lobby->types(), std::vector<int32_t>{137});
    EXPECT_EQ(session.NetRunning(), 1);
    EXPECT_TRUE(session.GameLinkRunning());
    EXPECT_EQ(session.ServerAddress(), "127.0.0.1");
    EXPECT_EQ(session.GamePort(), server.port());

    // The game thread's first round sends the heartbeat at once, with the location and port.
    auto beat = ReadPacketOfType(serverSide, 82);
    ASSERT_TRUE(beat);
    EXPECT_EQ(beat->getInt32(), 12003);
    EXPECT_EQ(beat->getInt32(), server.port());

    session.StopAll();
    expectAllStopped();
    EXPECT_TRUE(ThreadCountSettlesAt(threadsBefore)) << ThreadCount();
    EXPECT_EQ(observer.pending(), 0u);  // a stop is not a loss
}

TEST_F(NetSessionTest, SlotZeroMovesFromLoginDialogToLobby) {
    FakeServer loginServer, gameServer;
    auto dialog = std::make_shared<RecordingReceiver>();
    auto lobby = std::make_shared<RecordingReceiver>();

    // Login path: the dialog holds slot 0, runs its exchange, then the threads start.
    session.hub().SetSlotZero(dialog);
    ASSERT_EQ(session.ConnectGame("127.0.0.1", loginServer.port()), LinkResult::kOk);
    const int loginSide = loginServer.accept();
    std::thread serverThread([&] {
        if (ReadPacket(loginSide)) WriteReply(loginSide, 87, 0);
    });
    HallAuthBody login;
    login.type = 86;
    EXPECT_EQ(session.ExchangeOnGame(login), LinkResult::kOk);
    serverThread.join();
    EXPECT_EQ(dialog->types(), std::vector<int32_t>{87});
    ASSERT_EQ(session.StartGameThreads(), LinkResult::kOk);
    EXPECT_EQ(session.StartGameThreads(), LinkResult::kOk);  // already running: nothing changes
    EXPECT_EQ(session.NetRunning(), 1);
    WriteReply(loginSide, 139, 0);  // an unsolicited notice goes to slot 0
    EXPECT_TRUE(WaitUntil([&] { return dialog->types().size() == 2; }));

    // The counts are in: the login link stops; the lobby then enters a game server.
    session.StopGameLink();
    EXPECT_EQ(session.NetRunning(), 0);
    EXPECT_EQ(session.GameSocket(), kNoSocket);
    int gameSide = -1;
    ASSERT_EQ(enterGameServer(gameServer, lobby, &gameSide), LinkResult::kOk);
    WriteReply(gameSide, 139, 0);
    EXPECT_TRUE(WaitUntil([&] { return lobby->types().size() == 2; }));
    EXPECT_EQ(lobby->types(), (std::vector<int32_t>{137, 139}));
    EXPECT_EQ(dialog->types().size(), 2u);
}

// A receiver that handles its packet at once on the delivering thread, as a direct call would.
class ImmediateReceiver : public PacketReceiver {
  public:
    explicit ImmediateReceiver(std::function<void(const Packet&)> handle)
        : handle_(std::move(handle)) {}
    void deliverPacket(std::unique_ptr<Packet> packet) override { handle_(*packet); }

  private:
    std::function<void(const Packet&)> handle_;
};

TEST_F(NetSessionTest, LoginReplyReceiverMayStartTheChatLinkWhileHandlingIt) {
    FakeServer gameServer, chatServer;
    session.SetChatPort(chatServer.port());
    LinkResult chatResult = LinkResult::kNotConnected;
    auto lobby = std::make_shared<ImmediateReceiver>([&](const Packet& reply) {
        if (reply.type == 137) chatResult = session.StartChatLink();
    });
    int gameSide = -1;
    std::thread serverThread([&] {
        gameSide = gameServer.accept();
        if (ReadPacket(gameSide)) WriteReply(gameSide, 137, 0);
    });
    EXPECT_EQ(session.StartGameLink(lobby, "127.0.0.1", gameServer.port(), Credentials()),
              LinkResult::kOk);
    serverThread.join();
    EXPECT_EQ(chatResult, LinkResult::kOk);
    EXPECT_TRUE(session.ChatLinkRunning());
}

TEST_F(NetSessionTest, FailedGameServerEntryLeavesNothingOpen) {
    const int threadsBefore = ThreadCount();
    const struct {
        const char* what;
        bool listening;
        std::vector<uint8_t> answer;  // what the server writes before closing
        LinkResult expected;
    } cases[] = {
        {"nobody listens", false, {}, LinkResult::kConnectFailed},
        {"closed without reply", true, {}, LinkResult::kLoginFailed},
        {"zero length", true, {0, 0, 0, 0}, LinkResult::kLoginFailed},
        {"length beyond the buffer", true, {0xE9, 0x03, 0, 0}, LinkResult::kLoginFailed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        FakeServer server;
        const int port = c.listening ? server.port() : ClosedPort();
        std::thread serverThread([&] {
            if (!c.listening) return;
            const int fd = server.accept();
            ReadPacket(fd);
            if (!c.answer.empty()) send(fd, c.answer.data(), c.answer.size(), 0);
            shutdown(fd, SHUT_RDWR);
        });
        auto lobby = std::make_shared<RecordingReceiver>();
        EXPECT_EQ(session.StartGameLink(lobby, "127.0.0.1", port, Credentials()), c.expected);
        serverThread.join();
        EXPECT_TRUE(lobby->types().empty());
        expectAllStopped();
        EXPECT_TRUE(ThreadCountSettlesAt(threadsBefore)) << ThreadCount();
    }
    EXPECT_EQ(session.StartGameThreads(), LinkResult::kNotConnected);
    EXPECT_EQ(session.NetRunning(), 0);
}

TEST_F(NetSessionTest, ChatLinkRunsBesideTheGameLinkAndStopsOnItsOwn) {
    FakeServer gameServer, chatServer;
    auto lobby = std::make_shared<RecordingReceiver>();
    int gameSide = -1;
    ASSERT_EQ(enterGameServer(gameServer, lobby, &gameSide), LinkResult::kOk);
    session.SetChatPort(chatServer.port());
    ASSERT_EQ(session.StartChatLink(), LinkResult::kOk);
    const int chatSide = chatServer.accept();

    IntBody chatLine, leave;
    chatLine.type = 1502;
    leave.type = 41;
    session.hub().Enqueue(chatLine, nullptr);
    session.hub().Enqueue(leave, nullptr);
    auto onChat = ReadPacket(chatSide);
    ASSERT_TRUE(onChat);
    EXPECT_EQ(onChat->type, 1502);
    EXPECT_TRUE(ReadPacketOfType(gameSide, 41));

    // Stopping the game link alone keeps the chat link and netRunning.
    session.StopGameLink();
    EXPECT_EQ(session.NetRunning(), 1);
    EXPECT_TRUE(session.ChatLinkRunning());
    session.hub().Enqueue(chatLine, nullptr);
    EXPECT_TRUE(ReadPacket(chatSide));

    // Stopping the chat link alone leaves netRunning as it is.
    session.StopChatLink();
    EXPECT_EQ(session.ChatSocket(), kNoSocket);
    EXPECT_FALSE(session.ChatLinkRunning());
    EXPECT_EQ(session.NetRunning(), 1);

    EXPECT_EQ(session.StartChatLink(), LinkResult::kOk);  // reconnect after a drop
    session.StopAll();
    session.StopAll();  // again: nothing left to stop
    expectAllStopped();
    session.SetChatPort(ClosedPort());
    EXPECT_EQ(session.StartChatLink(), LinkResult::kConnectFailed);
    EXPECT_EQ(session.ChatSocket(), kNoSocket);
}

TEST_F(NetSessionTest, LostLinkIsReportedOnceAndTheUiThreadStopsEverything) {
    const int threadsBefore = ThreadCount();
    for (const char* lost : {"game", "chat"}) {
        SCOPED_TRACE(lost);
        FakeServer gameServer, chatServer;
        auto lobby = std::make_shared<RecordingReceiver>();
        int gameSide = -1;
        ASSERT_EQ(enterGameServer(gameServer, lobby, &gameSide), LinkResult::kOk);
        session.SetChatPort(chatServer.port());
        ASSERT_EQ(session.StartChatLink(), LinkResult::kOk);
        const int chatSide = chatServer.accept();

        shutdown(std::string(lost) == "game" ? gameSide : chatSide, SHUT_RDWR);
        auto event = observer.next();
        ASSERT_TRUE(event);
        EXPECT_EQ(*event, lost);
        // The UI thread handles the loss: it stops everything, joining the thread that told it.
        session.StopAll();
        expectAllStopped();
        EXPECT_EQ(observer.pending(), 0u);
    }
    EXPECT_TRUE(ThreadCountSettlesAt(threadsBefore)) << ThreadCount();
}

TEST_F(NetSessionTest, StopAllRacingALossNeitherDeadlocksNorReportsTwice) {
    for (int round = 0; round < 10; ++round) {
        FakeServer server;
        auto lobby = std::make_shared<RecordingReceiver>();
        int serverSide = -1;
        ASSERT_EQ(enterGameServer(server, lobby, &serverSide), LinkResult::kOk);
        shutdown(serverSide, SHUT_RDWR);
        session.StopAll();
        expectAllStopped();
        EXPECT_LE(observer.pending(), 1u);
        while (observer.next(0ms)) {
        }
    }
}

}  // namespace
}  // namespace net
