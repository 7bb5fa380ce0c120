#pragma once
// Shared pieces of the centre tests: a temporary folder, a centre running in-process on free
// loopback ports, and a blocking protocol client built on net/.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "centre/centre_app.h"
#include "centre/core/frame_codec.h"
#include "formats/gamelist_format.h"
#include "net/exchange.h"
#include "net/framing.h"
#include "net/messages.h"

namespace centre_test {

class TempDir {
  public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

// A game list with `rooms` rooms spread over two games of one category, one server each
// (server id = game id). Every room has one table of two seats; room 2 of each server asks
// for 2000 silver, the others for 200.
gamelist::GameList MakeGameList(int rooms);

// Writes downexe/XMLINIT.CFG, the blessing catalogue (blessing 1 in group 1) and
// logpic/游戏中心.gif under assets.
void WriteAssets(const std::filesystem::path& assets, const gamelist::GameList& list);

// A centre on 127.0.0.1 with free ports, a fresh data folder and minimal hashing cost; its
// loop runs on a thread of its own until the object is destroyed.
class RunningCentre {
  public:
    explicit RunningCentre(int rooms = 11, int countPageEntries = 98);
    ~RunningCentre();
    int loginPort() const { return app_->loginPort(); }
    int webPort() const { return app_->webPort(); }
    int chatPort() const { return app_->chatPort(); }
    int gameServerPort(int serverId) const { return app_->gameServerPort(serverId); }
    // Runs work on the centre's loop and waits for it.
    void onLoop(std::function<void(centre::CentreApp&)> work);
    int servicePort() const { return app_->servicePort(); }
    std::filesystem::path dataDir() const { return dir_.path() / "data"; }
    centre::CentreApp& app() { return *app_; }
    const std::filesystem::path& assets() const { return assets_; }

  private:
    TempDir dir_;
    std::filesystem::path assets_;
    std::unique_ptr<centre::CentreApp> app_;
    std::thread loop_;
};

// One blocking client connection to the login port.
class Client {
  public:
    // Connects from the given loopback source address, as if from another machine.
    explicit Client(int port, const char* fromAddress = "127.0.0.1");
    ~Client();
    bool connected() const { return socket_ != net::kNoSocket; }
    // Closes the connection, as a hall whose link is lost.
    void disconnect() { net::CloseSocket(socket_); }
    net::SocketHandle socket() const { return socket_; }

    bool send(net::Packet& message);
    // Sends raw bytes as they are (for malformed frames).
    bool sendRaw(const void* bytes, size_t n);
    // The next frame, deciphered with its header unpacked; nullopt on time-out or close.
    std::unique_ptr<net::Packet> receive(int timeoutMs = 3000);
    // receive() then unpack as Layout; nullopt when nothing came or it does not unpack.
    template <class Layout>
    std::optional<Layout> receiveAs(int timeoutMs = 3000) {
        auto packet = receive(timeoutMs);
        if (!packet) return std::nullopt;
        return net::UnpackAs<Layout>(*packet);
    }
    // True when the server has closed this connection (a read gives end of stream).
    bool closedByPeer(int timeoutMs = 3000);

  private:
    net::SocketHandle socket_ = net::kNoSocket;
};

// A login request as the hall builds it (texts given in UTF-8).
net::LoginRequest MakeLogin(const std::string& account, const std::string& password, int lock = 0,
                            std::vector<std::string> addresses = {});

// A registration request that meets every rule.
net::RegisterRequest MakeRegistration(const std::string& name, const std::string& password);

}  // namespace centre_test
