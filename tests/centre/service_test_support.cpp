/*
 * Implements the test client's login and its note hook, the bank setup that most money tests start
 * from, and a direct read of the money figures from the centre's data file. The template await in
 * the header calls note on every packet it reads, so a balance or limit that arrives alongside a
 * reply is kept rather than lost. ReadMoney opens its own database handle on each call and reads
 * the file while the centre keeps running.
 */
#include "tests/centre/service_test_support.h"

#include "centre/service/service_store.h"
#include "centre/store/database.h"
#include "net/gbk.h"

namespace centre_test {
namespace svc = net::service;

bool ServiceClient::login(const DemoUser& user, const std::string& password) {
    // Set before asking, so the login request and every later request carry this user's number,
    // even if the login is refused.
    number = user.number;
    auto reply = ask<svc::ServiceLoginReplyMsg>(svc::ToLayout(
        svc::ServiceLogin{user.number, net::Utf8ToGbk(user.name),
                          net::Utf8ToGbk(password.empty() ? user.password : password)}));
    return reply && svc::FromLayout(*reply).result == svc::kLoginAccepted;
}

void ServiceClient::note(const net::Packet& packet) {
    if (packet.type == svc::msg::kSilverUpdate) {
        if (auto update = net::UnpackAs<svc::SilverUpdateMsg>(packet))
            silver = svc::FromLayout(*update).silver;
    } else if (packet.type == svc::msg::kTransferLimit) {
        if (auto limit = net::UnpackAs<svc::TransferLimitMsg>(packet))
            largestAmount = svc::FromLayout(*limit).largestAmount;
    }
}

bool PrepareBank(ServiceClient& client, const DemoUser& user, const std::string& transferPassword,
                 const std::string& safeBoxPassword) {
    if (!client.login(user)) return false;
    auto open = client.ask<svc::TransferSetupReplyMsg>(
        svc::ToTransferSetup({0, svc::kSetupOpen, transferPassword, transferPassword}));
    auto box = client.ask<svc::SafeBoxSetupReplyMsg>(
        svc::ToSafeBoxSetup({0, svc::kSetupOpen, safeBoxPassword, safeBoxPassword}));
    // The safe-box setup is sent whatever the transfer setup answered. Both setups must reply,
    // each with result 1.
    return open && svc::FromSetupReply(*open).result == 1 && box &&
           svc::FromSetupReply(*box).result == 1;
}

Money ReadMoney(const std::filesystem::path& dataDir, int32_t user) {
    centre::Database db(dataDir / "centre.sqlite");
    centre::ServiceStore store(db);
    Money money;
    money.total = store.totalSilver();
    if (auto bank = store.bank(user)) {
        money.wallet = bank->silver;
        money.safeBox = bank->safeBoxSilver;
    }
    return money;
}

}  // namespace centre_test
