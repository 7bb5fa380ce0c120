#pragma once
// A blocking service-centre client for the service server tests, and a read of the money
// invariant straight from the data file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "net/service/service_messages.h"
#include "tests/centre/centre_test_support.h"

namespace centre_test {

struct DemoUser {
    int32_t number;
    const char* name;
    const char* password;
};
inline constexpr DemoUser kPlayer0{100000, "player0", "Play2026ok"};        // 5000 silver
inline constexpr DemoUser kLanzuan{100001, "lanzuan", "Blue2026ok"};        // 12000, blue
inline constexpr DemoUser kHuangzuan{100002, "huangzuan", "Yellow2026ok"};  // 50000, yellow
inline constexpr DemoUser kHongzuan{100003, "hongzuan", "Red2026ok"};       // 200000, red
inline constexpr DemoUser kZizuan{100004, "zizuan", "Purple2026ok"};        // 1000000, purple
inline constexpr DemoUser kXiaoming{100005, "xiaoming", "123456"};          // 800
inline constexpr DemoUser kXiaohong{100006, "小红", "Hong2026ok"};          // 3000, expired

class ServiceClient {
  public:
    explicit ServiceClient(int port) : client_(port) {}
    bool connected() const { return client_.connected(); }

    // Sends the service login and waits for its answer: true when accepted.
    bool login(const DemoUser& user, const std::string& password = {});
    // Sends with this user's number in the header.
    template <class M>
    bool send(M message) {
        message.userNumber = number;
        return client_.send(message);
    }
    // Reads until a message of M's type arrives; 101 and 118 on the way are remembered.
    template <class M>
    std::optional<M> await(int timeoutMs = 5000) {
        for (;;) {
            auto packet = client_.receive(timeoutMs);
            if (!packet) return std::nullopt;
            note(*packet);
            if (packet->type == M::kType) return net::UnpackAs<M>(*packet);
        }
    }
    // Sends and awaits the reply of type R.
    template <class R, class M>
    std::optional<R> ask(M message, int timeoutMs = 5000) {
        if (!send(std::move(message))) return std::nullopt;
        return await<R>(timeoutMs);
    }

    int32_t number = 0;
    std::optional<int32_t> silver;         // from the last 101
    std::optional<int32_t> largestAmount;  // from the last 118

  private:
    void note(const net::Packet& packet);
    Client client_;
};

// Logs the user in, opens the transfer function and activates the safe box with these
// passwords. False when any step fails.
bool PrepareBank(ServiceClient& client, const DemoUser& user, const std::string& transferPassword,
                 const std::string& safeBoxPassword);

struct Money {
    int64_t total = 0;                // wallets + safe boxes + house silver
    int64_t wallet = 0, safeBox = 0;  // of the user asked for
};
// Read from the data file (WAL lets a reader in beside the running centre).
Money ReadMoney(const std::filesystem::path& dataDir, int32_t user = 0);

}  // namespace centre_test
