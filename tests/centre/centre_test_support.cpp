/*
 * Builds the fixtures the centre tests share: a temporary folder removed on destruction, a game
 * list and asset files written into that folder, a CentreApp on port-0 listeners running on its
 * own thread, and a blocking TCP client. RunningCentre writes the assets before constructing the
 * app, calls start(), and only then launches run() on the thread. onLoop posts work onto that loop
 * and waits for it, which is how tests read server state from the loop's own thread. The
 * destructor calls stop() and then joins the thread.
 */
#include "tests/centre/centre_test_support.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <stdexcept>

#include "formats/blessing_catalogue.h"
#include "net/gbk.h"

namespace centre_test {

TempDir::TempDir() {
    // mkdtemp rewrites the trailing XXXXXX in place, which is why the pattern is edited through
    // data() and copied into path_ only after it succeeds.
    std::string pattern = (std::filesystem::temp_directory_path() / "centre-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
}

TempDir::~TempDir() {
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(path_, ignored);
}

gamelist::GameList MakeGameList(int rooms) {
    gamelist::GameList list;
    list.categories = {{0, "游戏中心"}, {1, "牌类游戏"}};
    for (uint8_t game : {1, 2}) {
        gamelist::GameEntry g;
        g.id = game;
        g.name = game == 1 ? "斗地主" : "升级";
        g.categoryId = 1;
        g.seatsPerTable = 2;
        list.games.push_back(g);
        gamelist::ServerEntry s;
        s.gameId = game;
        s.serverId = game;
        s.name = "一区";
        s.ip = "127.0.0.1";
        s.port = 5000;
        s.version = game == 1 ? "1,70,0,1" : "0,0,0,0";
        list.servers.push_back(s);
    }
    for (int i = 0; i < rooms; ++i) {
        gamelist::RoomEntry r;
        // Rooms alternate between the two games. i=0 gives game 1 room 1, i=1 gives game 2 room 1,
        // and i=2 gives game 1 room 2. The default of 11 rooms gives game 1 six rooms and game 2
        // five.
        r.gameId = static_cast<uint8_t>(1 + i % 2);
        r.serverId = r.gameId;
        r.roomId = static_cast<uint16_t>(1 + i / 2);
        r.name = "房间" + std::to_string(i);
        r.tableCount = 1;  // two places
        r.roomParameter = r.roomId == 2 ? 100 : 10;
        list.rooms.push_back(r);
    }
    return list;
}

void WriteAssets(const std::filesystem::path& assets, const gamelist::GameList& list) {
    std::filesystem::create_directories(assets / "downexe");
    std::filesystem::create_directories(assets / "logpic");
    // Each temporary ofstream is closed at the end of its statement, so every file is complete
    // before the centre is constructed.
    std::ofstream(assets / "downexe" / "XMLINIT.CFG", std::ios::binary)
        << gamelist::WriteGameList(list);
    std::ofstream(assets / "logpic" / "游戏中心.gif", std::ios::binary) << "GIF89a-test";
    // One group and one blessing in it. The chat tests expect this blessing's text to be served
    // and sent.
    const blessing::Catalogue blessings{{{1, "生日祝福"}}, {{1, 1, "生日快乐", "祝你生日快乐！"}}};
    std::ofstream(assets / "downexe" / std::string(blessing::kServedFileName), std::ios::binary)
        << blessing::WriteCatalogue(blessings);
}

RunningCentre::RunningCentre(int rooms, int countPageEntries) {
    assets_ = dir_.path() / "assets";
    WriteAssets(assets_, MakeGameList(rooms));
    centre::CentreConfig config;
    config.dataDir = dir_.path() / "data";
    config.assetsDir = assets_;
    // Port 0 for every listener lets the system pick free ports, which the port accessors read
    // back, so several centres can run at once.
    config.loginPort = 0;
    config.webPort = 0;
    config.chatPort = 0;
    config.gamePortBase = 0;
    config.servicePort = 0;
    config.countPageEntries = countPageEntries;
    // Minimal hashing cost keeps the many test logins quick.
    config.passwordCost = centre::PasswordCost::kMinimal;
    app_ = std::make_unique<centre::CentreApp>(config);
    app_->start();
    loop_ = std::thread([this] { app_->run(); });
}

void RunningCentre::onLoop(std::function<void(centre::CentreApp&)> work) {
    std::promise<void> done;
    // work and done are captured by reference. That holds only because wait() below blocks until
    // the loop has run the lambda. set_value comes after work, so whatever work did is finished
    // when onLoop returns.
    app_->post([&] {
        work(*app_);
        done.set_value();
    });
    done.get_future().wait();
}

RunningCentre::~RunningCentre() {
    app_->stop();
    loop_.join();
}

// Binding to a chosen 127.x.y.z source before connecting makes the link appear to come from
// another address. sin_port stays 0, so the system picks the local port.
Client::Client(int port, const char* fromAddress) {
    socket_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in local{}, remote{};
    local.sin_family = remote.sin_family = AF_INET;
    inet_pton(AF_INET, fromAddress, &local.sin_addr);
    inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
    remote.sin_port = htons(static_cast<uint16_t>(port));
    // A failed bind or connect closes the socket instead of throwing.
    if (::bind(socket_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
        ::connect(socket_, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0)
        net::CloseSocket(socket_);
}

Client::~Client() { net::CloseSocket(socket_); }

// Gives the send up to 3 s, and any positive byte count counts as success.
bool Client::send(net::Packet& message) { return net::SendPacketNow(socket_, message, 3000) > 0; }

bool Client::sendRaw(const void* bytes, size_t n) {
    // MSG_NOSIGNAL keeps a write to a closed connection from raising SIGPIPE. Only a complete send
    // returns true.
    return ::send(socket_, bytes, n, MSG_NOSIGNAL) == static_cast<ssize_t>(n);
}

std::unique_ptr<net::Packet> Client::receive(int timeoutMs) {
    uint8_t buffer[net::kWireSize];
    int n = net::ReceiveReplyFrame(socket_, buffer, timeoutMs);
    // 0 or less from ReceiveReplyFrame (time-out or close) gives null before any decoding.
    if (n <= 0) return nullptr;
    return centre::DecodePayload(buffer, n);
}

bool Client::closedByPeer(int timeoutMs) {
    pollfd p{socket_, POLLIN, 0};
    // A time-out means the connection is still open, or at least silent. Once readable, one byte
    // is read, and that byte is consumed. 0 (end of stream) or an error counts as closed, while a
    // real byte counts as not closed.
    if (::poll(&p, 1, timeoutMs) <= 0) return false;
    char byte;
    return ::recv(socket_, &byte, 1, 0) <= 0;
}

net::LoginRequest MakeLogin(const std::string& account, const std::string& password, int lock,
                            std::vector<std::string> addresses) {
    net::LoginRequest request;
    request.userNumber = 700000;
    request.clientKind = 1;
    // The hall sends its texts in GBK, so both are converted from UTF-8.
    request.accountName = net::Utf8ToGbk(account);
    request.password = net::Utf8ToGbk(password);
    request.lockToMachine = lock;
    request.machineAddresses = std::move(addresses);
    return request;
}

net::RegisterRequest MakeRegistration(const std::string& name, const std::string& password) {
    net::RegisterRequest request;
    request.userNumber = 700000;
    // t1 carries the name and t10 the password, both in GBK. The remaining fields hold fixed
    // values that pass the registration rules, such as an 18-digit id card and an 11-digit
    // telephone.
    request.t1 = net::Utf8ToGbk(name);
    request.b1 = 0;
    request.b2 = 1;
    request.i1 = 3;
    request.t2 = "0";
    request.t3 = "13812345678";
    request.t5 = "new@example.com";
    request.t7 = "310101199001011234";
    request.t10 = net::Utf8ToGbk(password);
    return request;
}

}  // namespace centre_test
